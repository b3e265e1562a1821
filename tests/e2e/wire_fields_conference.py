"""Wire rows of conference calls, transfer and call pulling: the six requests (one of them serving two ids),
the conference, REFER and transfer-progress notifications with their enums, and the envelope fields that
carry them.

Typed by hand from the documented field tables, never from the .proto: test_wire_numbers.py checks the
schema against these rows. Row and enum syntax are described there.
"""

MESSAGES = {
    # Envelope fields of these services.
    "Request": [
        ("RequestTransferCall", 27, "optional", "Request.RequestTransferCall", None),
        ("RequestAcceptTransferCall", 28, "optional", "Request.RequestAcceptTransferCall", None),
        ("RequestPullingCall", 36, "optional", "Request.RequestPullingCall", None),
        ("RequestCancelTransferCall", 37, "optional", "Request.RequestCancelTransferCall", None),
        ("RequestMakeConfCall", 40, "optional", "Request.RequestMakeConfCall", None),
        ("RequestUpdateConfCall", 41, "optional", "Request.RequestUpdateConfCall", None),
    ],
    "Notify": [
        ("ConfCallChanged", 22, "optional", "Notify.ConfCallChanged", None),
        ("ReferReceived", 24, "optional", "Notify.ReferReceived", None),
        ("ReferStatus", 25, "optional", "Notify.ReferStatus", None),
    ],

    # Requests 209 and 222: set up a conference, or extend calls to one.
    "Request.RequestMakeConfCall": [
        ("Handle", 1, "required", "uint32", None),
        ("Confuri", 2, "required", "string", None),
        ("CallType", 3, "required", "CallType", None),
        ("ConfType", 4, "required", "ConfType", None),
        ("EventSubscribe", 5, "required", "string", None),
        ("DialogType", 6, "required", "string", None),
        ("SessionId", 7, "repeated", "int32", None),
        ("Participants", 8, "repeated", "string", None),
        ("OrigUri", 9, "optional", "string", None),
        ("ReferuriType", 10, "required", "string", None),
        ("ReferuriAsserted", 11, "required", "string", None),
        ("UseAnonymousUpdate", 12, "required", "string", None),
        ("ExtraHeaders", 13, "optional", "ExtraHeader", None),
    ],
    # Request 215: change a conference's participant.
    "Request.RequestUpdateConfCall": [
        ("Session", 1, "required", "uint32", None),
        ("Cmd", 2, "required", "uint32", None),
        ("ParticipantId", 3, "required", "uint32", None),
        ("Participant", 4, "required", "string", None),
    ],
    # Request 212: transfer a call.
    "Request.RequestTransferCall": [
        ("Handle", 1, "required", "uint32", None),
        ("Session", 2, "required", "uint32", None),
        ("TargetUri", 3, "required", "string", None),
        ("ReplacingSession", 4, "optional", "uint32", None),
    ],
    # Request 213: accept or refuse a REFER.
    "Request.RequestAcceptTransferCall": [
        ("Handle", 1, "required", "uint32", None),
        ("Session", 2, "required", "uint32", None),
        ("Accept", 3, "required", "bool", None),
        ("StatusCode", 4, "optional", "uint32", None),
        ("ReasonPhrase", 5, "optional", "string", None),
    ],
    # Request 227: cancel a transfer.
    "Request.RequestCancelTransferCall": [
        ("Handle", 1, "required", "uint32", None),
        ("Session", 2, "required", "uint32", None),
    ],
    # Request 224: pull a call from another device.
    "Request.RequestPullingCall": [
        ("Handle", 1, "required", "uint32", None),
        ("PullingUri", 2, "required", "string", None),
        ("TargetUri", 3, "required", "string", None),
        ("OrigUri", 4, "required", "string", None),
        ("CallId", 5, "required", "string", None),
        ("LocalTag", 6, "required", "string", None),
        ("RemoteTag", 7, "required", "string", None),
        ("CallType", 8, "required", "CallType", None),
        ("Codec", 9, "required", "CodecType", None),
        ("AudioDirection", 10, "required", "uint32", None),
        ("VideoDirection", 11, "required", "uint32", None),
        ("IsVideoPortZero", 12, "required", "bool", None),
        ("KwzbExtNumber", 13, "required", "string", None),
    ],
    # Notification 10006: a conference's participants changed.
    "Notify.ConfCallChanged": [
        ("Session", 1, "required", "uint32", None),
        ("Event", 2, "required", "Notify.ConfCallChanged.ConfEvent", None),
        ("Participants", 3, "repeated", "Notify.ConfCallChanged.Participant", None),
    ],
    "Notify.ConfCallChanged.Participant": [
        ("Uri", 1, "required", "string", None),
        ("Status", 2, "required", "Notify.ConfCallChanged.participantstatus", None),
        ("Aor", 3, "optional", "string", None),
        ("Participantid", 4, "required", "uint32", None),
        ("SessionId", 5, "optional", "uint32", None),
    ],
    # Notification 10008: a REFER received.
    "Notify.ReferReceived": [
        ("Handle", 1, "required", "uint32", None),
        ("Session", 2, "optional", "uint32", None),
        ("ReferorUri", 3, "required", "string", None),
        ("TargetUri", 4, "required", "string", None),
    ],
    # Notification 10009: a transfer's progress.
    "Notify.ReferStatus": [
        ("Session", 1, "required", "uint32", None),
        ("StatusCode", 2, "required", "uint32", None),
    ],
}

ENUMS = {
    "ConfType": [(0, 2)],
    "Notify.ConfCallChanged.ConfEvent": {
        "CONF_PARTICIPANT_ADDED": 0, "CONF_PARTICIPANT_REMOVED": 1, "CONF_PARTICIPANT_UPDATED": 2,
    },
    "Notify.ConfCallChanged.participantstatus": {
        "PARTICIPANT_STATUS_NONE": 0, "PARTICIPANT_INVITING": 1, "PARTICIPANT_ACTIVE": 2,
        "PARTICIPANT_REMOVING": 3, "PARTICIPANT_NON_ACTIVE": 4, "PARTICIPANT_ALERTING": 5,
        "PARTICIPANT_ONHOLD": 6,
    },
}
