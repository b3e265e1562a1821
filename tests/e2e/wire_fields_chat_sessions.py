"""Wire rows of chat sessions (requests 501 to 503, 508 and 510, the start, close and update answers, and
notifications 11001 to 11004, which the file-transfer sessions share), with the envelope fields that carry
them.

Typed by hand from the documented field tables, never from the .proto: test_wire_numbers.py checks the
schema against these rows. Row and enum syntax are described there.
"""

MESSAGES = {
    "Request": [
        ("RequestStartImSession", 70, "optional", "Request.RequestStartImSession", None),
        ("RequestAcceptImSession", 71, "optional", "Request.RequestAcceptImSession", None),
        ("RequestCloseImSession", 72, "optional", "Request.RequestCloseImSession", None),
        ("RequestStartMedia", 73, "optional", "Request.RequestStartMedia", None),
        ("RequestRejectImSession", 83, "optional", "Request.RequestRejectImSession", None),
        ("RequestUpdateParticipants", 84, "optional", "Request.RequestUpdateParticipants", None),
    ],
    "Response": [
        ("StartSessionResp", 50, "optional", "Response.StartSessionResponse", None),
        ("CloseSessionResp", 51, "optional", "Response.CloseSessionResponse", None),
        ("StartMediaResp", 52, "optional", "Response.StartMediaResponse", None),
        ("UpdateParticipantsResp", 55, "optional", "Response.UpdateParticipantsResponse", None),
    ],
    "Notify": [
        ("SessionStarted", 70, "optional", "Notify.SessionStarted", None),
        ("SessionClosed", 71, "optional", "Notify.SessionClosed", None),
        ("SessionEstablished", 72, "optional", "Notify.SessionEstablished", None),
        ("ImSessionInvited", 73, "optional", "Notify.ImSessionInvited", None),
    ],

    "Request.RequestStartImSession": [
        ("RegistrationHandle", 1, "required", "uint32", None),
        ("Session", 2, "required", "ImSessionParam", None),
        ("MessageParam", 3, "optional", "ImMessageParam", None),
    ],
    "Request.RequestAcceptImSession": [
        ("SessionId", 1, "required", "uint32", None),
        ("UserAlias", 2, "optional", "string", None),
    ],
    "Request.RequestCloseImSession": [
        ("SessionId", 1, "required", "uint32", None),
        ("ReasonHdr", 2, "required", "ReasonHdr", None),
    ],
    "Request.RequestStartMedia": [
        ("SessionId", 1, "required", "uint32", None),
    ],
    "Request.RequestRejectImSession": [
        ("SessionHandle", 1, "required", "uint32", None),
        ("SipCode", 2, "required", "uint32", None),
        ("WarningHdr", 3, "optional", "WarningHdr", None),
    ],
    "Request.RequestUpdateParticipants": [
        ("SessionHandle", 1, "required", "uint32", None),
        ("ReqType", 2, "required", "GcReqType", None),
        ("Receiver", 3, "repeated", "string", None),
        ("UserAlias", 4, "optional", "string", None),
        ("Subject", 5, "optional", "string", None),
    ],
    "Response.StartSessionResponse": [
        ("SessionHandle", 1, "required", "uint32", None),
        ("FwSessionId", 2, "required", "string", None),
        ("ImError", 3, "required", "ImError", None),
    ],
    # No field 2.
    "Response.CloseSessionResponse": [
        ("SessionHandle", 1, "required", "uint32", None),
        ("ImError", 3, "required", "ImError", None),
    ],
    "Response.StartMediaResponse": [
        ("SessionId", 1, "required", "uint32", None),
        ("ImError", 2, "required", "ImError", None),
        ("AcceptContent", 3, "repeated", "string", None),
    ],
    "Response.UpdateParticipantsResponse": [
        ("SessionHandle", 1, "required", "uint32", None),
        ("ImError", 2, "required", "ImError", None),
    ],
    "Notify.SessionStarted": [
        ("SessionHandle", 1, "required", "uint32", None),
        ("ImError", 2, "required", "ImError", None),
        ("SessionUri", 3, "optional", "string", None),
        ("RetryHdr", 4, "optional", "RetryHdr", None),
        ("WarningHdr", 5, "optional", "WarningHdr", None),
    ],
    "Notify.SessionClosed": [
        ("SessionHandle", 1, "required", "uint32", None),
        ("ImError", 2, "required", "ImError", None),
        ("ReasonHdr", 3, "optional", "ReasonHdr", None),
    ],
    "Notify.SessionEstablished": [
        ("SessionHandle", 1, "required", "uint32", None),
        ("ImError", 2, "required", "ImError", None),
        ("AcceptContent", 3, "repeated", "string", None),
    ],
    "Notify.ImSessionInvited": [
        ("Session", 1, "required", "ImSessionParam", None),
        ("MessageParam", 2, "optional", "ImMessageParam", None),
        ("RemoteMsrpAddr", 3, "optional", "string", None),
        ("IsDeferred", 4, "optional", "bool", None),
        ("IsForStoredNoti", 5, "optional", "bool", None),
    ],
}
