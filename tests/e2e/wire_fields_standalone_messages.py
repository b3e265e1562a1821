"""Wire rows of standalone messages (requests 520 and 521, their answers and notification 18000), with the
envelope fields that carry them.

Typed by hand from the documented field tables, never from the .proto: test_wire_numbers.py checks the
schema against these rows. Row and enum syntax are described there.
"""

MESSAGES = {
    "Request": [
        ("RequestSendImSlmMessage", 81, "optional", "Request.RequestSendImSlmMessage", None),
        ("RequestSendSlmFile", 82, "optional", "Request.RequestSendSlmFile", None),
    ],
    "Response": [
        ("SendImSlmMessageResp", 53, "optional", "Response.SendImSlmMessageResponse", None),
        ("SendSlmFileResp", 56, "optional", "Response.SendSlmFileResponse", None),
    ],
    "Notify": [
        ("SlmMessageIncoming", 150, "optional", "Notify.SlmMessageIncoming", None),
    ],

    "Request.RequestSendImSlmMessage": [
        ("RegistrationHandle", 1, "required", "uint32", None),
        ("SessionData", 2, "required", "BaseSessionData", None),
        ("MessageParam", 3, "required", "ImMessageParam", None),
        ("Participant", 4, "repeated", "Participant", None),
        ("ReportData", 5, "required", "ReportMessageHdr", None),
    ],
    "Request.RequestSendSlmFile": [
        ("RegistrationHandle", 1, "required", "uint32", None),
        ("SessionData", 2, "required", "BaseSessionData", None),
        ("PayloadParam", 3, "required", "FtPayloadParam", None),
        ("Participant", 4, "repeated", "Participant", None),
    ],
    "Response.SendImSlmMessageResponse": [
        ("ImdnMessageId", 1, "required", "string", None),
        ("ImError", 2, "required", "ImError", None),
        ("RetryHdr", 3, "optional", "RetryHdr", None),
        ("WarningHdr", 4, "optional", "WarningHdr", None),
    ],
    "Response.SendSlmFileResponse": [
        ("SessionHandle", 1, "required", "uint32", None),
        ("ImdnMessageId", 2, "required", "string", None),
        ("ImError", 3, "required", "ImError", None),
    ],
    "Notify.SlmMessageIncoming": [
        ("SessionData", 1, "required", "BaseSessionData", None),
        ("Msg", 2, "required", "ImMessageParam", None),
    ],
}
