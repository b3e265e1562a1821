"""Wire rows of image share and video share: the six requests, the content-share response, the seven
notifications and their enums, with the envelope fields that carry them.

Typed by hand from the documented field tables, never from the .proto: test_wire_numbers.py checks the
schema against these rows. Row and enum syntax are described there.
"""

MESSAGES = {
    # Envelope fields of these services.
    "Request": [
        ("RequestIshStartSession", 201, "optional", "Request.RequestIshStartSession", None),
        ("RequestIshAcceptSession", 202, "optional", "Request.RequestIshAcceptSession", None),
        ("RequestIshStopSession", 203, "optional", "Request.RequestIshStopSession", None),
        ("RequestVshStartSession", 211, "optional", "Request.RequestVshStartSession", None),
        ("RequestVshAcceptSession", 212, "optional", "Request.RequestVshAcceptSession", None),
        ("RequestVshStopSession", 213, "optional", "Request.RequestVshStopSession", None),
    ],
    "Response": [
        ("CshGeneralResponse", 80, "optional", "Response.CshGeneralResponse", None),
    ],
    "Notify": [
        ("IshIncomingSession", 130, "optional", "Notify.IshIncomingSession", None),
        ("IshSessionEstablished", 131, "optional", "Notify.IshSessionEstablished", None),
        ("IshSessionTerminated", 132, "optional", "Notify.IshSessionTerminated", None),
        ("IshTransferProgress", 133, "optional", "Notify.IshTransferProgress", None),
        ("VshIncomingSession", 140, "optional", "Notify.VshIncomingSession", None),
        ("VshSessionEstablished", 141, "optional", "Notify.VshSessionEstablished", None),
        ("VshSessionTerminated", 142, "optional", "Notify.VshSessionTerminated", None),
    ],

    # Requests 1001 to 1003 and 1101 to 1103.
    "Request.RequestIshStartSession": [
        ("RegistrationHandle", 1, "required", "uint32", None),
        ("RemoteUri", 2, "required", "string", None),
        ("FilePath", 3, "required", "string", None),
        ("Size", 4, "required", "uint32", None),
        ("ContentType", 5, "required", "string", None),
    ],
    "Request.RequestIshAcceptSession": [
        ("SessionId", 1, "required", "uint32", None),
        ("FilePath", 2, "required", "string", None),
    ],
    "Request.RequestIshStopSession": [
        ("SessionId", 1, "required", "uint32", None),
        ("Reason", 2, "optional", "CshRejectReason", None),
    ],
    "Request.RequestVshStartSession": [
        ("RegistrationHandle", 1, "required", "uint32", None),
        ("RemoteUri", 2, "required", "string", None),
        ("FilePath", 3, "optional", "string", None),
        ("Size", 4, "optional", "uint32", None),
        ("ContentType", 5, "optional", "string", None),
    ],
    "Request.RequestVshAcceptSession": [
        ("SessionId", 1, "required", "uint32", None),
    ],
    "Request.RequestVshStopSession": [
        ("SessionId", 1, "required", "uint32", None),
    ],

    # The answer to all six.
    "Response.CshGeneralResponse": [
        ("SessionId", 1, "required", "uint32", None),
        ("Error", 2, "required", "CshError", None),
    ],

    # Notifications 16001 to 16004 and 17001 to 17003.
    "Notify.IshIncomingSession": [
        ("SessionId", 1, "required", "uint32", None),
        ("RemoteUri", 2, "required", "string", None),
        ("FileName", 4, "required", "string", None),
        ("Size", 5, "required", "uint32", None),
        ("ContentType", 6, "optional", "string", None),
    ],
    "Notify.IshSessionEstablished": [
        ("SessionId", 1, "required", "uint32", None),
        ("Error", 2, "optional", "CshError", None),
    ],
    "Notify.IshSessionTerminated": [
        ("SessionId", 1, "required", "uint32", None),
        ("Reason", 2, "required", "CshError", None),
    ],
    "Notify.IshTransferProgress": [
        ("SessionId", 1, "required", "uint32", None),
        ("Total", 2, "required", "uint32", None),
        ("Transferred", 3, "required", "uint32", None),
    ],
    "Notify.VshIncomingSession": [
        ("SessionId", 1, "required", "uint32", None),
        ("RemoteUri", 2, "required", "string", None),
        ("Type", 3, "optional", "Notify.VshIncomingSession.MediaType", None),
        ("FileName", 4, "optional", "string", None),
    ],
    "Notify.VshSessionEstablished": [
        ("SessionId", 1, "required", "uint32", None),
        ("Resolution", 2, "optional", "VshResolution", None),
    ],
    "Notify.VshSessionTerminated": [
        ("SessionId", 1, "required", "uint32", None),
        ("Reason", 2, "required", "CshError", None),
    ],
}

ENUMS = {
    "CshError": [(0, 5)],
    "CshRejectReason": [(0, 3)],
    "VshResolution": [(0, 8)],
    "ImFeature": [(0, 5)],
    "Notify.VshIncomingSession.MediaType": {"LIVE": 0, "RECORDED": 1, "EXTERNAL": 2},
}
