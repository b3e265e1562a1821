"""Wire rows of mid-call control: hold and resume, session update, call-type change, DTMF, INFO, camera and
audio interface requests, and the type-change, video, DTMF and loss-rate notifications; with the envelope
fields that carry them. Requests 208, 210 and 211 have no sub-message.

Typed by hand from the documented field tables, never from the .proto: test_wire_numbers.py checks the
schema against these rows. Row and enum syntax are described there.
"""

# The four hold and resume requests share their two fields.
HOLD_RESUME = [
    ("Handle", 1, "required", "uint32", None),
    ("Session", 2, "required", "uint32", None),
]

MESSAGES = {
    # Envelope fields of mid-call control.
    "Request": [
        ("RequestUpdateCall", 23, "optional", "Request.RequestUpdateCall", None),
        ("RequestHoldCall", 25, "optional", "Request.RequestHoldCall", None),
        ("RequestResumeCall", 26, "optional", "Request.RequestResumeCall", None),
        ("RequestModifyCallType", 30, "optional", "Request.RequestModifyCallType", None),
        ("RequestReplyModifyCallType", 31, "optional", "Request.RequestReplyModifyCallType", None),
        ("RequestHoldVideo", 33, "optional", "Request.RequestHoldVideo", None),
        ("RequestResumeVideo", 34, "optional", "Request.RequestResumeVideo", None),
        ("RequestRejectModifyCallType", 35, "optional", "Request.RequestRejectModifyCallType", None),
        ("RequestStartCamera", 97, "optional", "Request.RequestStartCamera", None),
        ("RequestStopCamera", 98, "optional", "Request.RequestStopCamera", None),
        ("RequestUpdateAudioInterface", 102, "optional", "Request.RequestUpdateAudioInterface", None),
        ("RequestSendInfo", 103, "optional", "Request.RequestSendInfo", None),
        ("RequestSendDtmf", 204, "optional", "Request.RequestSendDtmf", None),
    ],
    "Notify": [
        ("ModifyCallData", 27, "optional", "Notify.ModifyCallData", None),
        ("ModifyVideoData", 29, "optional", "Notify.ModifyVideoData", None),
        ("NotifyVideoEventData", 30, "optional", "Notify.NotifyVideoEventData", None),
        ("DtmfParamData", 33, "optional", "Notify.DTMFDataEvent", None),
        ("RtpLossRateNoti", 34, "optional", "Notify.RtpLossRateNoti", None),
    ],

    # Requests 203, 204, 219 and 220: hold or resume a call or its video.
    "Request.RequestHoldCall": HOLD_RESUME,
    "Request.RequestResumeCall": HOLD_RESUME,
    "Request.RequestHoldVideo": HOLD_RESUME,
    "Request.RequestResumeVideo": HOLD_RESUME,
    # Request 206: update a session.
    "Request.RequestUpdateCall": [
        ("Session", 1, "required", "uint32", None),
        ("Action", 2, "required", "Request.RequestUpdateCall.Action", None),
        ("CodecType", 3, "optional", "CodecType", None),
        ("Cause", 4, "optional", "uint32", None),
        ("ReasonText", 5, "optional", "string", None),
    ],
    # Request 216: change the type of a call.
    "Request.RequestModifyCallType": [
        ("Session", 1, "required", "uint32", None),
        ("OldType", 2, "required", "int32", None),
        ("NewType", 3, "required", "int32", None),
    ],
    # Request 217: the reply to the peer's change.
    "Request.RequestReplyModifyCallType": [
        ("Session", 1, "required", "uint32", None),
        ("ReqType", 2, "required", "int32", None),
        ("CurType", 3, "required", "int32", None),
        ("RepType", 4, "required", "int32", None),
    ],
    # Request 221: reject the peer's change; numbers 2 and 3 are not used.
    "Request.RequestRejectModifyCallType": [
        ("Session", 1, "required", "uint32", None),
        ("Reason", 4, "required", "int32", None),
    ],
    # Request 207: send a DTMF digit.
    "Request.RequestSendDtmf": [
        ("Handle", 1, "required", "uint32", None),
        ("Session", 2, "required", "uint32", None),
        ("Code", 3, "required", "uint32", None),
    ],
    # Request 229: an INFO with a body.
    "Request.RequestSendInfo": [
        ("Handle", 1, "required", "uint32", None),
        ("Session", 2, "required", "uint32", None),
        ("CallType", 3, "required", "CallType", None),
        ("AdditionalContents", 4, "optional", "AdditionalContents", None),
    ],
    # Requests 223 and 226: start and stop the camera.
    "Request.RequestStartCamera": [
        ("Handle", 1, "required", "uint32", None),
        ("Session", 2, "required", "uint32", None),
        ("Camera", 3, "required", "uint32", None),
    ],
    "Request.RequestStopCamera": [
        ("Handle", 1, "required", "uint32", None),
    ],
    # Request 225: the audio interface mode.
    "Request.RequestUpdateAudioInterface": [
        ("Handle", 1, "required", "uint32", None),
        ("Mode", 2, "required", "string", None),
    ],

    # Notification 10011: a call-type change is confirmed.
    "Notify.ModifyCallData": [
        ("Session", 1, "required", "uint32", None),
        ("OldType", 2, "required", "uint32", None),
        ("NewType", 3, "required", "uint32", None),
    ],
    # Notification 10014: the video of a call was modified.
    "Notify.ModifyVideoData": [
        ("Session", 1, "required", "uint32", None),
        ("Direction", 2, "required", "uint32", None),
        ("IsHeldCall", 3, "optional", "bool", None),
    ],
    # Notification 10015: a video event.
    "Notify.NotifyVideoEventData": [
        ("Session", 1, "required", "uint32", None),
        ("Event", 2, "required", "uint32", None),
    ],
    # Notification 10021: a received DTMF event.
    "Notify.DTMFDataEvent": [
        ("Event", 1, "required", "uint32", None),
        ("Volume", 2, "optional", "uint32", None),
        ("Duration", 3, "optional", "uint32", None),
        ("Endbit", 4, "optional", "uint32", None),
    ],
    # Notification 10022: an RTP loss-rate report. The table gives Lossrate and Jitter as 32-bit fixed-width
    # values (wire type 5) and leaves their kind open: float, the decided kind, is one of the three that fit.
    "Notify.RtpLossRateNoti": [
        ("Interval", 1, "required", "uint32", None),
        ("Lossrate", 2, "required", "float", None),
        ("Jitter", 3, "required", "float", None),
    ],
}

ENUMS = {
    "Request.RequestUpdateCall.Action": {"REINVITE_ONLY": 0, "CODEC_CHANGE": 1},
}
