"""Wire rows of the IM records shared by the messaging services (errors, SIP headers, session, message, IMDN,
composing and CPIM records, participants and the messaging enums), and of chat messages, composing
indications and delivery notifications, with the envelope fields that carry them.

Typed by hand from the documented field tables, never from the .proto: test_wire_numbers.py checks the
schema against these rows. Row and enum syntax are described there.
"""

MESSAGES = {
    # Envelope fields of chat messages, composing indications and delivery notifications.
    "Request": [
        ("RequestSendImMessage", 74, "optional", "Request.RequestSendImMessage", None),
        ("RequestSendImComposingStatus", 75, "optional", "Request.RequestSendImComposingStatus", None),
        ("RequestSendImNotificationStatus", 76, "optional", "Request.RequestSendImNotificationStatus", None),
    ],
    "Response": [
        ("SendImMessageResp", 54, "optional", "Response.SendImMessageResponse", None),
    ],
    "Notify": [
        ("ImMessageReceived", 74, "optional", "Notify.ImMessageReceived", None),
        ("ImComposingStatusReceived", 75, "optional", "Notify.ImComposingStatusReceived", None),
        ("ImNotificationStatusReceived", 76, "optional", "Notify.ImNotificationStatusReceived", None),
        ("ImMessageReportReceived", 78, "optional", "Notify.ImMessageReportReceived", None),
    ],

    # The IM records.
    "ImError": [
        ("ErrorType", 1, "required", "ImError.Type", None),
        ("ErrorCode", 2, "required", "int32", None),
    ],
    "RetryHdr": [
        ("RetryTimer", 1, "required", "int32", None),
        ("ContactValue", 2, "required", "string", None),
    ],
    "WarningHdr": [
        ("Code", 1, "optional", "int32", -1),
        ("Host", 2, "optional", "string", None),
        ("Text", 3, "optional", "string", None),
    ],
    "ReasonHdr": [
        ("Code", 1, "required", "uint32", None),
        ("Text", 2, "required", "string", None),
    ],
    "ReportMessageHdr": [
        ("SpamFrom", 1, "optional", "string", None),
        ("SpamTo", 2, "optional", "string", None),
        ("SpamDate", 3, "optional", "string", None),
    ],
    "BaseSessionData": [
        ("SessionHandle", 1, "optional", "uint32", None),
        ("Id", 2, "optional", "string", None),
        ("IsConference", 3, "optional", "bool", None),
        ("SessionUri", 4, "optional", "string", None),
        ("UserAlias", 5, "optional", "string", None),
        ("Receivers", 6, "repeated", "string", None),
        ("ContributionId", 7, "optional", "string", None),
        ("ConversationId", 8, "optional", "string", None),
        ("InReplyToContributionId", 9, "optional", "string", None),
        ("PreferredLineUri", 10, "optional", "string", None),
        ("SdpContentType", 11, "optional", "string", None),
        ("ServiceId", 12, "optional", "string", None),
    ],
    "ImSessionParam": [
        ("BaseSessionData", 1, "required", "BaseSessionData", None),
        ("Sender", 2, "optional", "string", None),
        ("Subject", 3, "optional", "string", None),
        ("IsRejoin", 4, "optional", "bool", None),
        ("IsClosed", 5, "optional", "bool", None),
        ("IsInviteforbye", 6, "optional", "bool", None),
        ("IsExtension", 7, "optional", "bool", None),
        ("AcceptTypes", 8, "repeated", "string", None),
        ("AcceptWrappedTypes", 9, "repeated", "string", None),
    ],
    "ImMessageParam": [
        ("Sender", 1, "optional", "string", None),
        ("Receiver", 2, "optional", "string", None),
        ("UserAlias", 3, "optional", "string", None),
        ("Body", 4, "required", "string", None),
        ("ContentType", 5, "required", "string", None),
        ("Imdn", 6, "optional", "ImdnParams", None),
        ("DeviceName", 7, "optional", "string", None),
        ("ReliableMessage", 8, "optional", "string", None),
        ("XmsMessage", 9, "optional", "string", None),
        ("ExtraFt", 10, "optional", "bool", None),
        ("IsBurnMsg", 11, "optional", "bool", None),
        ("IsPublicAccountMsg", 12, "optional", "bool", None),
        ("SilenceSupported", 13, "optional", "bool", None),
        ("CpimNamespaces", 14, "repeated", "CpimNamespace", None),
        ("CcParticipants", 15, "repeated", "string", None),
    ],
    "ImdnParams": [
        ("MessageId", 1, "optional", "string", None),
        ("Datetime", 2, "optional", "string", None),
        ("Noti", 3, "repeated", "NotificationStatus", None),
        ("RecRoute", 4, "repeated", "ImdnRecRoute", None),
        ("DeviceId", 5, "optional", "string", None),
        ("OriginalToHdr", 6, "optional", "string", None),
    ],
    "ImdnRecRoute": [
        ("Uri", 1, "required", "string", None),
        ("Name", 2, "optional", "string", None),
    ],
    "ImNotificationParam": [
        ("ImdnMessageId", 1, "required", "string", None),
        ("ImdnDateTime", 2, "required", "string", None),
        ("Status", 3, "required", "NotificationStatus", None),
        ("ImdnOriginalTo", 4, "optional", "string", None),
        ("ImdnRecRoute", 5, "repeated", "ImdnRecRoute", None),
    ],
    "ImComposingStatus": [
        ("ContentType", 1, "required", "string", None),
        ("Interval", 2, "required", "uint32", None),
        ("IsActive", 3, "required", "bool", None),
    ],
    "CpimNamespace": [
        ("Name", 1, "required", "string", None),
        ("Uri", 2, "required", "string", None),
        ("Headers", 3, "repeated", "CpimNamespace.Pair", None),
    ],
    "CpimNamespace.Pair": [
        ("Key", 1, "optional", "string", None),
        ("Value", 2, "optional", "string", None),
    ],
    "Request.CpimNamespace": [
        ("Name", 1, "required", "string", None),
        ("Uri", 2, "required", "string", None),
        ("Headers", 3, "repeated", "Request.CpimNamespace.Pair", None),
    ],
    "Request.CpimNamespace.Pair": [
        ("Key", 1, "optional", "string", None),
        ("Value", 2, "optional", "string", None),
    ],
    "Participant": [
        ("Uri", 1, "required", "string", None),
        ("CopyControl", 2, "optional", "Participant.CopyControl", 0),
    ],

    # Chat messages, composing indications and delivery notifications (requests 504 to 506, notifications
    # 11005 to 11008).
    "Request.RequestSendImMessage": [
        ("SessionData", 1, "required", "BaseSessionData", None),
        ("MessageParam", 2, "required", "ImMessageParam", None),
    ],
    "Request.RequestSendImComposingStatus": [
        ("SessionId", 1, "required", "uint32", None),
        ("Status", 2, "required", "ImComposingStatus", None),
    ],
    "Request.RequestSendImNotificationStatus": [
        ("SessionId", 1, "required", "uint32", None),
        ("Status", 2, "required", "ImNotificationParam", None),
        ("RegistrationHandle", 3, "optional", "uint32", None),
        ("Uri", 4, "optional", "string", None),
        ("ConversationId", 5, "optional", "string", None),
        ("ContributionId", 6, "optional", "string", None),
        ("Service", 7, "required", "ImServiceType", None),
        ("PreferredLineUri", 8, "optional", "string", None),
        ("OriginalRecipientUri", 9, "optional", "string", None),
    ],
    "Response.SendImMessageResponse": [
        ("SessionId", 1, "required", "uint32", None),
        ("ImdnMessageId", 2, "required", "string", None),
        ("ImError", 3, "required", "ImError", None),
    ],
    "Notify.ImMessageReceived": [
        ("SessionData", 1, "required", "BaseSessionData", None),
        ("MessageParam", 2, "required", "ImMessageParam", None),
    ],
    "Notify.ImComposingStatusReceived": [
        ("SessionId", 1, "required", "uint32", None),
        ("Uri", 2, "required", "string", None),
        ("Status", 3, "required", "ImComposingStatus", None),
        ("UserAlias", 4, "required", "string", None),
    ],
    "Notify.ImNotificationStatusReceived": [
        ("SessionId", 1, "required", "uint32", None),
        ("Uri", 2, "required", "string", None),
        ("Status", 3, "required", "ImNotificationParam", None),
        ("PreferredLineUri", 4, "optional", "string", None),
    ],
    "Notify.ImMessageReportReceived": [
        ("SessionId", 1, "required", "uint32", None),
        ("ImdnMessageId", 2, "required", "string", None),
        ("ImError", 3, "required", "ImError", None),
        ("IsChat", 4, "required", "bool", None),
    ],
}

ENUMS = {
    "NotificationStatus": [0, 1],
    "ImServiceType": [(0, 2)],
    "GcReqType": [(0, 4)],
    "ImSessionType": [(0, 3)],
    "ImError.Type": {
        "SUCCESS": 0, "SIP_ERROR": 1, "MSRP_ERROR": 2, "ENGINE_ERROR": 3, "SESSION_RELEASE": 4,
        "NETWORK_ERROR": 5, "SESSION_RSRC_UNAVAILABLE": 6, "REMOTE_PARTY_CANCELED": 7, "DEVICE_UNREGISTERED": 8,
        "UNKNOWN_IM_ERROR": 9,
    },
    "Participant.CopyControl": {"TO": 0, "CC": 1, "BCC": 2},
}
