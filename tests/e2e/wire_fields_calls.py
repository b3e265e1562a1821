"""Wire rows of calls: the MIME body and extra headers every call service shares, placing a call and the call
response, and answering, rejecting, progressing and ending calls with the incoming-call, call-status and
called-number notifications; with the envelope fields that carry them.

Typed by hand from the documented field tables, never from the .proto: test_wire_numbers.py checks the
schema against these rows. Row and enum syntax are described there.
"""

MESSAGES = {
    # Envelope fields of calls.
    "Request": [
        ("RequestMakeCall", 20, "optional", "Request.RequestMakeCall", None),
        ("RequestEndCall", 21, "optional", "Request.RequestEndCall", None),
        ("RequestAcceptCall", 24, "optional", "Request.RequestAcceptCall", None),
        ("RequestRejectCall", 29, "optional", "Request.RequestRejectCall", None),
        ("RequestProgressIncomingCall", 32, "optional", "Request.RequestProgressIncomingCall", None),
    ],
    "Response": [
        ("CallResponse", 20, "optional", "Response.CallResponse", None),
    ],
    "Notify": [
        ("CallStatus", 20, "optional", "Notify.CallStatus", None),
        ("IncomingCall", 21, "optional", "Notify.IncomingCall", None),
        ("CdpnInfo", 28, "optional", "Notify.CdpnInfo", None),
    ],

    # A MIME body carried with a call, an INFO or a dialog event.
    "AdditionalContents": [
        ("MimeType", 1, "required", "string", None),
        ("Contents", 2, "required", "string", None),
        ("RawContents", 3, "optional", "bytes", None),
    ],
    # Extra SIP headers.
    "ExtraHeader": [
        ("Pair", 1, "repeated", "ExtraHeader.Pair", None),
    ],
    "ExtraHeader.Pair": [
        ("Key", 1, "optional", "string", None),
        ("Value", 2, "optional", "string", None),
    ],

    # Request 201: place a call.
    "Request.RequestMakeCall": [
        ("Handle", 1, "required", "uint32", None),
        ("Peeruri", 2, "required", "string", None),
        ("CallType", 3, "required", "CallType", None),
        ("Codec", 4, "required", "CodecType", None),
        ("Mode", 5, "optional", "int32", None),
        ("Direction", 6, "optional", "int32", None),
        ("LetteringText", 7, "optional", "string", None),
        ("TypeOfEmergencyService", 8, "optional", "string", None),
        ("EcscfList", 9, "repeated", "string", None),
        ("EcscfPort", 10, "optional", "int32", None),
        ("AdditionalContents", 11, "optional", "AdditionalContents", None),
        ("OrigUri", 12, "optional", "string", None),
        ("DispName", 13, "optional", "string", None),
        ("DialedNumber", 14, "optional", "string", None),
        ("Cli", 15, "optional", "string", None),
        ("SoftphoneE911Pani", 16, "optional", "string", None),
        ("AdditionalSipHeaders", 17, "optional", "ExtraHeader", None),
        ("AlertInfo", 18, "optional", "string", None),
        ("PhotoRing", 19, "optional", "string", None),
    ],
    # The answer to most call requests.
    "Response.CallResponse": [
        ("Handle", 1, "required", "int32", None),
        ("Session", 2, "required", "int32", None),
        ("Result", 3, "required", "Result", None),
        ("Reason", 4, "required", "CallReason", None),
        ("SipCallId", 5, "optional", "string", None),
    ],

    # Request 202: end a call.
    "Request.RequestEndCall": [
        ("Session", 1, "required", "uint32", None),
        ("EndReason", 2, "optional", "Request.RequestEndCall.EndReason", None),
    ],
    "Request.RequestEndCall.EndReason": [
        ("Protocol", 1, "required", "string", None),
        ("Cause", 2, "optional", "uint32", None),
        ("Text", 3, "optional", "string", None),
        ("Extension", 4, "repeated", "string", None),
        ("IsLocalRelease", 5, "optional", "bool", None),
    ],
    # Request 205: answer an incoming call.
    "Request.RequestAcceptCall": [
        ("Session", 1, "required", "uint32", None),
        ("CallType", 2, "required", "CallType", None),
    ],
    # Request 214: reject an incoming call.
    "Request.RequestRejectCall": [
        ("Session", 1, "required", "uint32", None),
        ("StatusCode", 2, "optional", "uint32", None),
        ("ReasonPhrase", 3, "optional", "string", None),
    ],
    # Request 218: progress an incoming call.
    "Request.RequestProgressIncomingCall": [
        ("Session", 1, "required", "uint32", None),
        ("ExtraHeader", 2, "optional", "ExtraHeader", None),
    ],
    # Notification 10005: an incoming call.
    "Notify.IncomingCall": [
        ("Handle", 1, "required", "uint32", None),
        ("Session", 2, "required", "uint32", None),
        ("CallType", 3, "required", "CallType", None),
        ("Peeruri", 4, "optional", "string", None),
        ("DisplayName", 5, "optional", "string", None),
        ("ReferredBy", 6, "optional", "string", None),
        ("ReplacingSession", 7, "optional", "uint32", None),
        ("SipCallId", 8, "optional", "string", None),
        ("TerminatingId", 9, "optional", "string", None),
        ("NumberPlus", 10, "optional", "string", None),
        ("RawSipmsg", 11, "optional", "string", None),
        ("Replaces", 12, "optional", "string", None),
        ("AlertInfo", 13, "optional", "string", None),
        ("PhotoRing", 14, "optional", "string", None),
        ("HistoryInfo", 15, "optional", "string", None),
    ],
    # Notification 10004: a call's state.
    "Notify.CallStatus": [
        ("Handle", 1, "required", "uint32", None),
        ("Session", 2, "required", "uint32", None),
        ("CallType", 3, "required", "CallType", None),
        ("State", 4, "required", "CallState", None),
        ("StatusCode", 5, "optional", "uint32", None),
        ("ReasonPhrase", 6, "optional", "string", None),
        ("RemoteVideoCapa", 7, "optional", "bool", None),
        ("AudioCodecName", 8, "optional", "string", None),
        ("AdditionalContents", 9, "optional", "AdditionalContents", None),
        ("Width", 10, "optional", "uint32", None),
        ("Height", 11, "optional", "uint32", None),
        ("ConferenceSupport", 12, "optional", "string", None),
        ("IsFocus", 13, "optional", "bool", None),
        ("RemoteMmtelCapa", 14, "optional", "bool", None),
        ("LocalVideoRtpPort", 15, "optional", "uint32", None),
        ("LocalVideoRtcpPort", 16, "optional", "uint32", None),
        ("RemoteVideoRtpPort", 17, "optional", "uint32", None),
        ("RemoteVideoRtcpPort", 18, "optional", "uint32", None),
        ("ServiceUrn", 19, "optional", "string", None),
        ("RetryAfter", 20, "optional", "uint32", None),
        ("LocalHoldTone", 21, "optional", "bool", None),
        ("HistoryInfo", 22, "optional", "string", None),
        ("CvoEnabled", 23, "optional", "bool", None),
        ("AlertInfo", 24, "optional", "string", None),
    ],
    # Notification 10012: the number the caller dialled.
    "Notify.CdpnInfo": [
        ("CalledPartyNumber", 1, "required", "string", None),
    ],
}

ENUMS = {
    "CallType": [(0, 12)],
    "CodecType": [(0, 2)],
    "CallReason": [0, 1],
    "CallState": [(0, 19)],
}
