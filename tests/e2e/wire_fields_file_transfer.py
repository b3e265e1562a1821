"""Wire rows of file transfer (requests 550, 552, 522 and 553, notifications 12004, 12005, 18001 and 18003,
and the file and payload records), with the envelope fields that carry them. The 64-bit numbers are int64.

Typed by hand from the documented field tables, never from the .proto: test_wire_numbers.py checks the
schema against these rows. Row and enum syntax are described there.
"""

MESSAGES = {
    "Request": [
        ("RequestStartFtSession", 78, "optional", "Request.RequestStartFtSession", None),
        ("RequestCancelFtSession", 79, "optional", "Request.RequestCancelFtSession", None),
        ("RequestAcceptFtSession", 80, "optional", "Request.RequestAcceptFtSession", None),
    ],
    "Notify": [
        ("FtProgress", 80, "optional", "Notify.FtProgress", None),
        ("FtIncomingSession", 81, "optional", "Notify.FtIncomingSession", None),
    ],

    "ImFileAttr": [
        ("Name", 1, "optional", "string", None),
        ("Path", 2, "required", "string", None),
        ("ContentType", 3, "optional", "string", None),
        ("Size", 4, "required", "int64", None),
        ("Start", 5, "optional", "int64", None),
        ("End", 6, "optional", "int64", None),
        ("TimeDuration", 7, "optional", "int64", None),
    ],
    "FtPayloadParam": [
        ("FileAttr", 1, "required", "ImFileAttr", None),
        ("IconAttr", 2, "optional", "ImFileAttr", None),
        ("Imdn", 3, "optional", "ImdnParams", None),
        ("DeviceName", 4, "optional", "string", None),
        ("ReliableMessage", 5, "optional", "string", None),
        ("ExtraFt", 6, "optional", "bool", None),
        ("IsBurnMsg", 7, "optional", "bool", None),
        ("IsPublicAccountMsg", 8, "optional", "bool", None),
        ("IsPush", 9, "optional", "bool", None),
        ("CpimNamespaces", 10, "repeated", "CpimNamespace", None),
        ("Sender", 11, "optional", "string", None),
        ("Receiver", 12, "optional", "string", None),
        ("SilenceSupported", 13, "optional", "bool", None),
    ],
    "Request.RequestStartFtSession": [
        ("RegistrationHandle", 1, "required", "uint32", None),
        ("SessionData", 2, "required", "BaseSessionData", None),
        ("Payload", 3, "required", "FtPayloadParam", None),
        ("ReportData", 4, "required", "ReportMessageHdr", None),
    ],
    "Request.RequestCancelFtSession": [
        ("SessionHandle", 1, "required", "uint32", None),
        ("SipCode", 2, "optional", "int32", -1),
        ("WarningHdr", 3, "optional", "WarningHdr", None),
    ],
    "Request.RequestAcceptFtSession": [
        ("SessionHandle", 1, "required", "uint32", None),
        ("Start", 2, "required", "int64", None),
        ("End", 3, "required", "int64", None),
        ("FilePath", 4, "required", "string", None),
        ("UserAlias", 5, "required", "string", None),
    ],
    "Notify.FtProgress": [
        ("SessionHandle", 1, "required", "uint32", None),
        ("Total", 2, "required", "uint32", None),
        ("Transferred", 3, "required", "uint32", None),
        ("State", 4, "required", "uint32", None),
        ("ImError", 5, "required", "ImError", None),
        ("WarningHdr", 6, "optional", "WarningHdr", None),
        ("ReasonHdr", 7, "optional", "ReasonHdr", None),
    ],
    "Notify.FtIncomingSession": [
        ("Session", 1, "required", "BaseSessionData", None),
        ("Payload", 2, "required", "FtPayloadParam", None),
    ],
}
