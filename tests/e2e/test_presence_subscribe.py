"""Presence subscription through the real orvd: requests 711 and 712 answered by the general response with
their tokens, and the stand-in's presence information and subscription status reaching the client with every
value, in order."""

import unittest

import harness
from harness import pb

NOTIFY_KIND = 2

# The ContactInfo fields that the daemon never fills.
NEVER_FILLED = ("Number", "Note", "IconUri", "Email", "Homepage", "ClassName")


def sample_contact(n):
    """Contact n (from 1) of the stand-in's 13001 sample: (URI, state, failure reason, services, raw PIDF),
    each service (id, version, status, media capabilities)."""
    services = []
    for k in (1, 2):
        s = "%d.%d" % (n, k)
        services.append(("org.3gpp.urn:urn-7:3gpp-service.ims.icsi.mmtel#" + s, "1.0." + s,
                         ("open-" if k == 1 else "closed-") + s, ["audio-" + s, "video-" + s]))
    return ("sip:buddy%d@presence.sample.invalid" % n, "active;contact=%d" % n, "noresource-%d" % n, services,
            '<presence entity="sip:buddy%d@presence.sample.invalid"/>' % n)


class PresenceSubscribe(harness.DaemonTest):
    def test_subscribe_and_unsubscribe_are_answered_with_the_general_response(self):
        daemon = self.start()
        daemon.connect()
        subscribe = pb.Request()
        subscribe.Reqid = 711
        message = subscribe.requestPresenceSubscribe
        message.Handle = 0x80000711
        message.SubscriptionId = "e2e-sub-711"
        message.Uri.extend(["sip:alice@ims.sample.invalid", "tel:+15550711"])
        message.IsAnonymous = False
        message.IsListSubscribe = True
        message.GzipEnable = True
        message.Expires = 3600
        unsubscribe = pb.Request()
        unsubscribe.Reqid = 712
        unsubscribe.requestPresenceUnsubscribe.Handle = 0x712
        unsubscribe.requestPresenceUnsubscribe.SubscriptionId = "e2e-sub-711"
        for request, token in ((subscribe, 0x7110BEEF), (unsubscribe, 0x7120BEEF)):
            daemon.send(request, token=token)
            general = self.assertResponse(request.Reqid, token)
            self.assertEqual((general.Handle, general.Result, general.Reason), (0, 0, 0))
        self.assertLogHas("I [IMS6.0]: DispatchPresenceSubscribe()")
        self.assertLogHas("I [IMS6.0]: DispatchPresenceUnsubscribe()")

    def test_presence_information_reaches_the_client_with_every_contact_in_order(self):
        daemon = self.start()
        daemon.connect()
        self.assertEqual(daemon.control("notify 13001 3"), "ok")
        kind, token, notify = daemon.read_notify()
        self.assertEqual((kind, token, notify.Notifyid), (NOTIFY_KIND, 0, 13001))
        self.assertEqual([f.name for f, _ in notify.ListFields()], ["Notifyid", "newPresenceInfo"])
        info = notify.newPresenceInfo
        self.assertEqual((info.Handle, info.SubscriptionId), (0x1301, "presence-subscription-13001"))
        self.assertEqual(len(info.ContactInfo), 3)
        for n, contact in enumerate(info.ContactInfo, start=1):
            with self.subTest(contact=n):
                uri, state, reason, services, pidf = sample_contact(n)
                self.assertEqual((contact.Uri, contact.SubscriptionState, contact.SubscriptionFailureReason,
                                  contact.RawPidf), (uri, state, reason, pidf))
                self.assertEqual([(s.ServiceId, s.Version, s.Status, list(s.MediaCapabilities))
                                  for s in contact.ServiceStatus],
                                 [(i, v, st, m) for i, v, st, m in services])
                for field in NEVER_FILLED:
                    self.assertFalse(contact.HasField(field), field)
        # The entry line and one line per service, at the debug priority with logLevel 0.
        self.assertLogHas("D [IMS6.0]: NotifyPresenceSubscribe()")
        for n in (1, 2, 3):
            for service_id, version, status, _ in sample_contact(n)[3]:
                self.assertLogHas("D [IMS6.0]: NotifyPresenceSubscribe() %s %s %s" % (service_id, version, status))

    def test_subscription_status_reaches_the_client_with_all_six_fields(self):
        daemon = self.start()
        daemon.connect()
        self.assertEqual(daemon.control("notify 13004"), "ok")
        kind, token, notify = daemon.read_notify()
        self.assertEqual((kind, token, notify.Notifyid), (NOTIFY_KIND, 0, 13004))
        self.assertEqual([f.name for f, _ in notify.ListFields()], ["Notifyid", "presenceSubscribeStatus"])
        status = notify.presenceSubscribeStatus
        self.assertEqual((status.Handle, status.IsSuccess, status.SipErrorCode, status.SipErrorPhrase,
                          status.SubscriptionId, status.MinExpires),
                         (0x1304, True, 423, "Interval Too Brief", "presence-subscription-13004", 1800))
        self.assertLogHas("D [IMS6.0]: NotifyPresenceSubscribeStatus()")


if __name__ == "__main__":
    unittest.main()
