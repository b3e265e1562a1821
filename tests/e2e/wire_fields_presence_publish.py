"""Wire rows of presence publication: the presence document's messages, requests 701 and 702, the
publication status of notifications 13002 and 13003, and the envelope fields that carry them.

Typed by hand from the documented field tables, never from the .proto: test_wire_numbers.py checks the
schema against these rows. Row and enum syntax are described there.
"""

MESSAGES = {
    # Envelope fields of presence publication.
    "Request": [
        ("RequestPresencePublish", 93, "optional", "Request.RequestPresencePublish", None),
        ("RequestPresenceUnpublish", 94, "optional", "Request.RequestPresenceUnpublish", None),
    ],
    "Notify": [
        ("PresencePublishStatus", 93, "optional", "Notify.PresencePublishStatus", None),
    ],

    # The presence document.
    "Element.Attribute": [
        ("Name", 1, "required", "string", None),
        ("Value", 2, "required", "string", None),
        ("NameSpace", 3, "optional", "string", None),
    ],
    "Element": [
        ("Name", 1, "required", "string", None),
        ("Attributes", 2, "repeated", "Element.Attribute", None),
        ("Elements", 3, "repeated", "Element", None),
        ("Value", 4, "optional", "string", None),
        ("NameSpace", 5, "optional", "string", None),
    ],
    "PersonTuple": [
        ("StatusIcon", 1, "optional", "string", None),
        ("Extensions", 2, "repeated", "Element", None),
        ("Notes", 3, "repeated", "Element", None),
        ("Timestamp", 4, "optional", "string", None),
    ],
    "ServiceTuple.Status": [
        ("Basic", 1, "optional", "string", None),
    ],
    "ServiceTuple": [
        ("ServiceId", 1, "optional", "string", None),
        ("Version", 2, "optional", "string", None),
        ("Description", 3, "optional", "string", None),
        ("Status", 4, "required", "ServiceTuple.Status", None),
        ("MediaCapabilities", 5, "repeated", "Element", None),
        ("Contacts", 6, "repeated", "Element", None),
        ("Extensions", 7, "repeated", "Element", None),
        ("Notes", 8, "repeated", "Element", None),
        ("Timestamp", 9, "optional", "string", None),
        ("TupleId", 10, "optional", "string", None),
    ],
    "DeviceTuple": [
        ("DeviceId", 1, "required", "string", None),
        ("DeviceCapabilities", 2, "repeated", "Element", None),
        ("Descriptions", 3, "repeated", "Element", None),
        ("Extensions", 4, "repeated", "Element", None),
        ("Notes", 5, "repeated", "Element", None),
        ("Timestamp", 6, "optional", "string", None),
    ],

    # Request 701: the document to publish.
    "Request.RequestPresencePublish": [
        ("Handle", 1, "required", "uint32", None),
        ("Uri", 2, "optional", "string", None),
        ("PersonTuples", 3, "repeated", "PersonTuple", None),
        ("ServiceTuples", 4, "repeated", "ServiceTuple", None),
        ("DeviceTuples", 5, "repeated", "DeviceTuple", None),
        ("Notes", 6, "repeated", "Element", None),
        ("Timestamp", 7, "optional", "string", None),
        ("ExpireTime", 8, "required", "uint32", None),
        ("ETag", 9, "optional", "string", None),
    ],
    # Request 702: withdraw the publication.
    "Request.RequestPresenceUnpublish": [
        ("Handle", 1, "required", "uint32", None),
    ],
    # Notifications 13002 and 13003: the outcome of a publication.
    "Notify.PresencePublishStatus": [
        ("Handle", 1, "required", "uint32", None),
        ("IsSuccess", 2, "required", "bool", None),
        ("RemoteExpires", 3, "optional", "uint32", None),
        ("SipErrorCode", 4, "required", "uint32", None),
        ("SipErrorPhrase", 5, "required", "string", None),
        ("Etag", 6, "optional", "string", None),
        ("MinExpires", 7, "optional", "uint32", None),
        ("IsRefresh", 8, "optional", "bool", None),
        ("RetryAfter", 9, "optional", "uint32", None),
    ],
}
