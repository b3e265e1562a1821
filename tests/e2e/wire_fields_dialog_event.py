"""Wire rows of the dialog event package: the publication request, the dialog-event and subscription-status
notifications, and the envelope fields that carry them. Notification 10020 has no sub-message.

Typed by hand from the documented field tables, never from the .proto: test_wire_numbers.py checks the
schema against these rows. Row and enum syntax are described there.
"""

MESSAGES = {
    # Envelope fields of the package.
    "Request": [
        ("RequestPublishDialog", 42, "optional", "Request.RequestPublishDialog", None),
    ],
    "Notify": [
        ("DialogEvent", 12003, "optional", "Notify.DialogEvent", None),
        ("DialogSubscribeStatus", 12006, "optional", "Notify.DialogSubscribeStatus", None),
    ],

    # Request 228: publish the user's dialog state.
    "Request.RequestPublishDialog": [
        ("Handle", 1, "required", "uint32", None),
        ("OrigUri", 2, "optional", "string", None),
        ("DispName", 3, "optional", "string", None),
        ("XmlBody", 4, "required", "string", None),
        ("ExpireTime", 5, "optional", "int32", None),
    ],
    # Notification 20005: a received dialog-info document.
    "Notify.DialogEvent": [
        ("Handle", 1, "required", "uint32", None),
        ("AdditionalContents", 2, "required", "AdditionalContents", None),
    ],
    # Notification 20008: the dialog-event subscription's state.
    "Notify.DialogSubscribeStatus": [
        ("Handle", 1, "required", "uint32", None),
        ("StatusCode", 2, "required", "uint32", None),
        ("ReasonPhrase", 3, "optional", "string", None),
    ],
}
