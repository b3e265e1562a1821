"""Presence publication through the real orvd: a small document (request 701) and its withdrawal (702)
answered with the general response under their own ids and tokens, and the stand-in's publication reports
(13002, 13003) delivered with all nine fields present."""

import unittest

import harness
from harness import pb

STATUS_FIELDS = ["Handle", "IsSuccess", "RemoteExpires", "SipErrorCode", "SipErrorPhrase", "Etag", "MinExpires",
                 "IsRefresh", "RetryAfter"]


def small_document(token_text):
    request = pb.Request()
    request.Reqid = 701
    publish = request.requestPresencePublish
    publish.Handle = 0x1234
    publish.Uri = "sip:e2e-presentity@ims.sample.invalid"
    person = publish.PersonTuples.add()
    person.StatusIcon = "http://icon.sample.invalid/e2e.png"
    service = publish.ServiceTuples.add()
    service.ServiceId = "org.3gpp.urn:urn-7:3gpp-service.ims.icsi.mmtel"
    service.Version = "1.0"
    service.TupleId = "e2e-tuple-" + token_text
    service.status.Basic = "open"
    capability = service.MediaCapabilities.add()
    capability.Name = "servcaps"
    capability.NameSpace = "urn:ietf:params:xml:ns:pidf:caps"
    audio = capability.Elements.add()
    audio.Name = "audio"
    audio.Value = "true"
    attribute = audio.Attributes.add()
    attribute.Name = "e2e-attr"
    attribute.Value = "e2e-value"
    device = publish.DeviceTuples.add()
    device.DeviceId = "urn:uuid:e2e-device"
    note = publish.Notes.add()
    note.Name = "note"
    note.Value = "e2e-note-text"
    publish.Timestamp = "2024-01-02T03:04:05Z"
    publish.ExpireTime = 3600
    publish.ETag = "e2e-etag"
    return request


class PresencePublish(harness.DaemonTest):
    def test_publish_and_unpublish_are_answered_with_the_general_response(self):
        daemon = self.start()
        daemon.connect()
        daemon.send(small_document("7011"), token=0x7011CAFE)
        answer = self.assertResponse(701, 0x7011CAFE)
        self.assertEqual((answer.Handle, answer.Result, answer.Reason), (0, 0, 0))

        unpublish = pb.Request()
        unpublish.Reqid = 702
        unpublish.requestPresenceUnpublish.Handle = 0xFFFFFFFE
        daemon.send(unpublish, token=0x7020)
        self.assertEqual(self.assertResponse(702, 0x7020).Result, 0)

        self.assertLogHas("I [IMS6.0]: DispatchPresencePublish()")
        self.assertLogHas("I [IMS6.0]: DispatchPresencePublish() profile handle 4660")
        self.assertLogHas("I [IMS6.0]: DispatchPresenceUnpublish()")
        self.assertLogHas("I [IMS6.0]: DispatchPresenceUnpublish() profile handle -2")
        self.assertLogHas("I [IMS6.0]: ResponseGeneralResponse()")
        # No part of the document reaches the log.
        for text in ("e2e-presentity", "e2e-tuple", "e2e-attr", "e2e-value", "e2e-device", "e2e-note", "e2e-etag"):
            self.assertLogLacks(text)

    def test_publication_reports_reach_the_client_with_all_nine_fields(self):
        daemon = self.start()
        daemon.connect()
        expected = {
            13002: (0x1302, True, 3600, 200, "OK", "etag-13002-a7f3", 1800, False, 17),
            13003: (0x1303, False, 900, 423, "Interval Too Brief", "etag-13003-c41e", 7200, True, 45),
        }
        for notify_id in (13003, 13002):
            self.assertEqual(daemon.control("notify %d" % notify_id), "ok")
            kind, token, notify = daemon.read_notify()
            self.assertEqual((kind, token, notify.Notifyid), (2, 0, notify_id))
            self.assertEqual([f.name for f, _ in notify.ListFields()], ["Notifyid", "presencePublishStatus"])
            status = notify.presencePublishStatus
            self.assertEqual([f.name for f, _ in status.ListFields()], STATUS_FIELDS)
            self.assertEqual(tuple(getattr(status, name) for name in STATUS_FIELDS), expected[notify_id])
        self.assertLogHas("D [IMS6.0]: NotifyPresencePublishStatus()")
        self.assertLogLacks("etag-1300")


if __name__ == "__main__":
    unittest.main()
