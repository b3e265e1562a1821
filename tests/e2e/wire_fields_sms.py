"""Wire rows of SMS over IMS: the three requests, the answer to 401, the two notifications the daemon sends
and the one it never sends, with the envelope fields that carry them.

Typed by hand from the documented field tables, never from the .proto: test_wire_numbers.py checks the
schema against these rows. Row and enum syntax are described there.
"""

MESSAGES = {
    # Envelope fields of SMS.
    "Request": [
        ("RequestSendMsg", 60, "optional", "Request.RequestSendMsg", None),
        ("RequestSendRpAckResp", 61, "optional", "Request.RequestSendRpAckResp", None),
        ("RequestReceiveSmsResp", 62, "optional", "Request.RequestReceiveSmsResp", None),
    ],
    "Response": [
        ("SendSmsResp", 40, "optional", "Response.SendSmsResponse", None),
    ],
    "Notify": [
        ("SmsRpAck", 40, "optional", "Notify.SmsRpAckNotification", None),
        ("SmsNoti", 41, "optional", "Notify.ReceiveSmsNotification", None),
        ("MessageNoti", 42, "optional", "Notify.ReceiveMessageNotification", None),
    ],

    # Request 401: send a message.
    "Request.RequestSendMsg": [
        ("Handle", 1, "required", "uint32", None),
        ("Smsc", 2, "required", "string", None),
        ("LocalUri", 3, "required", "string", None),
        ("ContentType", 4, "required", "string", None),
        ("ContentSubType", 5, "required", "string", None),
        ("ContentLen", 6, "required", "int32", None),
        ("ContentBody", 7, "required", "string", None),
        ("InReplyTo", 8, "optional", "string", None),
    ],
    # Request 402: send an RP acknowledgement.
    "Request.RequestSendRpAckResp": [
        ("Handle", 1, "required", "uint32", None),
        ("CallId", 2, "required", "string", None),
    ],
    # Request 403: the status of a received message.
    "Request.RequestReceiveSmsResp": [
        ("Handle", 1, "required", "uint32", None),
        ("CallId", 2, "required", "string", None),
        ("Status", 3, "required", "uint32", None),
    ],
    # The answer to request 401.
    "Response.SendSmsResponse": [
        ("Handle", 1, "required", "uint32", None),
        ("StatusCode", 2, "required", "uint32", None),
        ("CallId", 3, "required", "string", None),
        ("ErrStr", 4, "required", "string", None),
        ("RetryAfter", 5, "required", "uint32", None),
    ],
    # Notification 20003: an RP acknowledgement received.
    "Notify.SmsRpAckNotification": [
        ("CallId", 1, "required", "string", None),
        ("AckCode", 2, "required", "string", None),
        ("AckLen", 3, "required", "uint32", None),
        ("ContentType", 4, "required", "string", None),
        ("ContentSubType", 5, "required", "string", None),
    ],
    # Notification 20004: a received message.
    "Notify.ReceiveSmsNotification": [
        ("Handle", 1, "required", "uint32", None),
        ("CallId", 2, "required", "string", None),
        ("Content", 3, "required", "string", None),
        ("ContentType", 4, "required", "string", None),
        ("ContentSubType", 5, "required", "string", None),
        ("Len", 6, "required", "uint32", None),
        ("ScUri", 7, "required", "string", None),
    ],
    # Declared, filled by no builder.
    "Notify.ReceiveMessageNotification": [
        ("Handle", 1, "required", "uint32", None),
        ("MessageBody", 2, "required", "string", None),
    ],
}
