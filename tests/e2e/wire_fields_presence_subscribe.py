"""Wire rows of presence subscription and the capability exchange by OPTIONS: requests 711, 712 and 751,
notifications 13001, 13004 and 15001 with ContactInfo, PresenceServiceStatus and ErrorReason, the three
capability messages no row reads or fills, and the envelope fields that carry them.

Typed by hand from the documented field tables, never from the .proto: test_wire_numbers.py checks the
schema against these rows. Row and enum syntax are described there.
"""

MESSAGES = {
    # Envelope fields of presence subscription and OPTIONS.
    "Request": [
        ("RequestCapabilityExchange", 91, "optional", "Request.RequestCapabilityExchange", None),
        ("RequestSetOwnCapabilities", 92, "optional", "Request.RequestSetOwnCapabilities", None),
        ("RequestPresenceSubscribe", 95, "optional", "Request.RequestPresenceSubscribe", None),
        ("RequestPresenceUnsubscribe", 96, "optional", "Request.RequestPresenceUnsubscribe", None),
        ("RequestOptionsCapExchange", 105, "optional", "Request.RequestOptionsCapExchange", None),
    ],
    "Notify": [
        ("NewRemoteCapabilities", 91, "optional", "Notify.NewRemoteCapabilities", None),
        ("NewPresenceInfo", 92, "optional", "Notify.NewPresenceInfo", None),
        ("PresenceSubscribeStatus", 94, "optional", "Notify.PresenceSubscribeStatus", None),
        ("OptionsReceivedInfo", 120, "optional", "Notify.OptionsReceivedInfo", None),
    ],

    # Request 711: subscribe to the presence of contacts.
    "Request.RequestPresenceSubscribe": [
        ("Handle", 1, "required", "uint32", None),
        ("SubscriptionId", 2, "required", "string", None),
        ("Uri", 3, "repeated", "string", None),
        ("IsAnonymous", 4, "required", "bool", None),
        ("IsListSubscribe", 5, "required", "bool", None),
        ("GzipEnable", 6, "optional", "bool", None),
        ("Expires", 7, "optional", "uint32", None),
    ],
    # Request 712: end a subscription.
    "Request.RequestPresenceUnsubscribe": [
        ("Handle", 1, "required", "uint32", None),
        ("SubscriptionId", 2, "required", "string", None),
    ],
    # Notification 13001: presence information received.
    "Notify.NewPresenceInfo": [
        ("Handle", 1, "required", "uint32", None),
        ("SubscriptionId", 2, "required", "string", None),
        ("ContactInfo", 3, "repeated", "ContactInfo", None),
    ],
    # The presence of one contact.
    "ContactInfo": [
        ("Uri", 1, "required", "string", None),
        ("Number", 2, "optional", "string", None),
        ("SubscriptionState", 3, "required", "string", None),
        ("SubscriptionFailureReason", 4, "optional", "string", None),
        ("ServiceStatus", 5, "repeated", "PresenceServiceStatus", None),
        ("Note", 6, "optional", "string", None),
        ("IconUri", 7, "optional", "string", None),
        ("Email", 8, "optional", "string", None),
        ("Homepage", 9, "optional", "string", None),
        ("ClassName", 10, "optional", "string", None),
        ("RawPidf", 11, "optional", "string", None),
    ],
    # The status of one service of a contact.
    "PresenceServiceStatus": [
        ("ServiceId", 1, "required", "string", None),
        ("Version", 2, "required", "string", None),
        ("Status", 3, "required", "string", None),
        ("MediaCapabilities", 4, "repeated", "string", None),
    ],
    # Notification 13004: the outcome of a subscription request.
    "Notify.PresenceSubscribeStatus": [
        ("Handle", 1, "required", "uint32", None),
        ("IsSuccess", 2, "required", "bool", None),
        ("SipErrorCode", 3, "required", "uint32", None),
        ("SipErrorPhrase", 4, "required", "string", None),
        ("SubscriptionId", 5, "required", "string", None),
        ("MinExpires", 6, "optional", "uint32", None),
    ],

    # Request 751: query a remote party by OPTIONS.
    "Request.RequestOptionsCapExchange": [
        ("Handle", 1, "required", "uint32", None),
        ("Uri", 2, "optional", "string", None),
        ("MyFeatures", 3, "repeated", "FeatureTag", None),
    ],
    # Notification 15001: OPTIONS traffic received.
    "Notify.OptionsReceivedInfo": [
        ("SessionId", 1, "required", "uint32", None),
        ("RemoteUri", 2, "required", "string", None),
        ("IsResponse", 3, "required", "bool", None),
        ("Success", 4, "required", "bool", None),
        ("Reason", 5, "optional", "Notify.OptionsReceivedInfo.ErrorReason", None),
        ("Tags", 6, "repeated", "FeatureTag", None),
    ],
    # Declared; no row reads them, no builder fills the notification.
    "Request.RequestCapabilityExchange": [
        ("Handle", 1, "required", "uint32", None),
        ("Uri", 2, "required", "string", None),
    ],
    "Request.RequestSetOwnCapabilities": [
        ("Handle", 1, "required", "uint32", None),
        ("Serviceid", 2, "repeated", "string", None),
    ],
    "Notify.NewRemoteCapabilities": [
        ("Handle", 1, "required", "uint32", None),
        ("Uri", 2, "required", "string", None),
        ("Capabilties", 3, "repeated", "string", None),
    ],
}

ENUMS = {
    "Notify.OptionsReceivedInfo.ErrorReason": {
        "FAILURE_NONE": 0,
        "USER_NOT_AVAIABLE": 1,
        "USER_NOT_REGISTERED": 2,
        "USER_NOT_REACHABLE": 3,
        "REQUEST_TIMEOUT": 4,
        "AUTOMATA_PRESENT": 5,
        "INVALID_DATA": 6,
        "FORBIDDEN": 7,
        "FAILURE_OTHERS": 8,
    },
}
