"""Wire rows of group chat lists and conference information: the two subscriptions, the subscription status,
the list, a group chat's and a conference's information with their users, and the conference message the
daemon never sends, with the envelope fields that carry them.

Typed by hand from the documented field tables, never from the .proto: test_wire_numbers.py checks the
schema against these rows. Row and enum syntax are described there.
"""

MESSAGES = {
    # Envelope fields of group chat.
    "Request": [
        ("RequestGroupListSubscribe", 85, "optional", "Request.RequestGroupListSubscribe", None),
        ("RequestGroupInfoSubscribe", 86, "optional", "Request.RequestGroupInfoSubscribe", None),
    ],
    "Notify": [
        ("ImConferenceInfoUpdated", 77, "optional", "Notify.ImConferenceInfoUpdated", None),
        ("GroupChatSubscribeStatus", 82, "optional", "Notify.GroupChatSubscribeStatus", None),
        ("GroupChatListUpdated", 83, "optional", "Notify.GroupChatListUpdated", None),
        ("GroupChatInfoUpdated", 84, "optional", "Notify.GroupChatInfoUpdated", None),
        ("ImConfInfoUpdated", 200, "optional", "Notify.ImConfInfoUpdated", None),
    ],

    # Request 560: subscribe to the list of group chats.
    "Request.RequestGroupListSubscribe": [
        ("Handle", 1, "required", "uint32", None),
        ("SubscriptionId", 2, "required", "string", None),
        ("Version", 3, "required", "uint32", None),
        ("IsIncrease", 4, "required", "bool", None),
    ],
    # Request 561: subscribe to one group chat's information.
    "Request.RequestGroupInfoSubscribe": [
        ("Handle", 1, "required", "uint32", None),
        ("SubscriptionId", 2, "required", "string", None),
        ("Uri", 3, "required", "string", None),
    ],
    # Notification 11009: the outcome of a subscription.
    "Notify.GroupChatSubscribeStatus": [
        ("Handle", 1, "required", "uint32", None),
        ("IsSuccess", 2, "required", "bool", None),
        ("SipErrorCode", 3, "required", "uint32", None),
        ("SipErrorPhrase", 4, "required", "string", None),
        ("SubscriptionId", 5, "required", "string", None),
    ],
    # Notification 11010: the list of group chats.
    "Notify.GroupChatListUpdated": [
        ("Version", 1, "required", "uint32", None),
        ("IncreaseMode", 2, "required", "bool", None),
        ("GroupChats", 3, "repeated", "GroupChatInfo", None),
    ],
    "GroupChatInfo": [
        ("Method", 1, "required", "string", None),
        ("Uri", 2, "required", "string", None),
        ("ConversationId", 3, "required", "string", None),
        ("Subject", 4, "required", "string", None),
    ],
    # Notification 11011: one group chat's information.
    "Notify.GroupChatInfoUpdated": [
        ("Uri", 1, "required", "string", None),
        ("Info", 2, "required", "Notify.ImConfInfoUpdated", None),
    ],
    # Notification 19000, and the information inside 11011.
    "Notify.ImConfInfoUpdated": [
        ("SessionId", 1, "required", "uint32", None),
        ("State", 2, "required", "string", None),
        ("Subject", 3, "optional", "string", None),
        ("MaxUserCnt", 4, "required", "uint32", None),
        ("Users", 5, "repeated", "ImConfUser", None),
    ],
    "ImConfUser": [
        ("Entity", 1, "required", "string", None),
        ("State", 2, "required", "string", None),
        ("YourOwn", 3, "optional", "bool", None),
        ("Endpoint", 4, "required", "ImConfUserEndpoint", None),
        ("Roles", 5, "optional", "string", None),
        ("UserAlias", 6, "optional", "string", None),
    ],
    "ImConfUserEndpoint": [
        ("Entity", 1, "required", "string", None),
        ("Status", 2, "required", "string", None),
        ("DisconnectMethod", 3, "optional", "string", None),
        ("Joininginfo", 4, "optional", "ImConfUserJoiningInfo", None),
        ("Disconnectioninfo", 5, "optional", "ImConfUserDisconnectionInfo", None),
    ],
    "ImConfUserJoiningInfo": [
        ("When", 1, "optional", "string", None),
        ("Reason", 2, "optional", "string", None),
        ("By", 3, "optional", "string", None),
    ],
    "ImConfUserDisconnectionInfo": [
        ("When", 1, "optional", "string", None),
        ("Reason", 2, "optional", "string", None),
        ("By", 3, "optional", "string", None),
    ],
    # Declared, filled by no builder.
    "Notify.ImConferenceInfoUpdated": [
        ("SessionId", 1, "required", "string", None),
        ("Subject", 2, "optional", "string", None),
        ("MaxUserCount", 3, "optional", "uint32", None),
        ("Participants", 4, "repeated", "Notify.ImConferenceInfoUpdated.ImParticipantInfo", None),
    ],
    "Notify.ImConferenceInfoUpdated.ImParticipantInfo": [
        ("Uri", 1, "required", "string", None),
        ("IsOwn", 2, "required", "bool", None),
        ("Status", 3, "required", "Notify.ImConferenceInfoUpdated.ImParticipantStatus", None),
        ("Reason", 4, "required", "Notify.ImConferenceInfoUpdated.ImParticipantDisconnectReason", None),
    ],
}

ENUMS = {
    "Notify.ImConferenceInfoUpdated.ImParticipantStatus": {
        "PARTICIPANT_STATUS_CONNECTED": 0, "PARTICIPANT_STATUS_DISCONNECTED": 1, "PARTICIPANT_STATUS_PENDING": 2,
    },
    "Notify.ImConferenceInfoUpdated.ImParticipantDisconnectReason": {
        "PARTICIPANT_DISCONNECT_REASON": 0, "PARTICIPANT_DISCONNECT_BOOTED": 1, "PARTICIPANT_DISCONNECT_FAILED": 2,
        "PARTICIPANT_DISCONNECT_BUSY": 3,
    },
}
