"""Wire rows of the service core: the envelopes' id fields, the general response and the shared enums.

Typed by hand from the documented field tables, never from the .proto: test_wire_numbers.py checks the
schema against these rows. Row and enum syntax are described there.
"""

MESSAGES = {
    "Request": [
        ("Reqid", 1, "required", "Id", None),
    ],
    "Response": [
        ("Resid", 1, "required", "Id", None),
        ("GeneralResponse", 2, "optional", "Response.GeneralResponse", None),
    ],
    "Notify": [
        ("Notifyid", 1, "required", "Id", None),
    ],
    "Response.GeneralResponse": [
        ("Handle", 1, "optional", "uint32", None),
        ("Result", 2, "optional", "Result", None),
        ("Reason", 3, "optional", "GeneralReason", None),
        ("SipError", 4, "optional", "uint32", None),
        ("ErrorStr", 5, "optional", "string", None),
    ],
}

ENUMS = {
    "Id": [
        0, (100, 110), (200, 229), (300, 316), (400, 403), (500, 508), 510, (520, 522), (550, 554), 560, 561,
        600, 601, (700, 703), 711, 712, 750, 751, (800, 808), (900, 902), (1000, 1003), (1100, 1103), 1200,
        1201, 1300, (10000, 10023), (11001, 11011), (12001, 12005), (13000, 13004), (14001, 14005), 15001,
        (16000, 16004), (17000, 17003), (18000, 18003), 19000, (20000, 20010),
    ],
    "Result": [0, 1],
    "GeneralReason": [(0, 6)],
    "FeatureTag": [(0, 34)],
}
