"""The real orvd under the launcher: requests 600, 601 and 109 answered; the stand-in's route-table, bearer
and RRC events reach the client with every value, and the debug lines follow the stack's logLevel."""

import unittest

import harness
from harness import pb


class AccessNetwork(harness.DaemonTest):
    def test_pani_geolocation_and_feature_tags_are_answered(self):
        daemon = self.start()
        daemon.connect()
        pani = pb.Request()
        pani.Reqid = 600
        pani.requestUpdatePani.Handle = 0x31
        pani.requestUpdatePani.Pani = "3GPP-E-UTRAN-FDD; utran-cell-id-3gpp=262011234"
        geo = pb.Request()
        geo.Reqid = 601
        geo.requestUpdateGeolocation.Handle = 0x31
        geo.requestUpdateGeolocation.Latitude = "52.5200"
        geo.requestUpdateGeolocation.Longitude = "13.4050"
        tags = pb.Request()
        tags.Reqid = 109
        tags.requestUpdateFeatureTag.Handle = 0x31
        tags.requestUpdateFeatureTag.FeatureTagList.extend([3, 3, 7])
        sent = {0x600: pani, 0x601: geo, 0x109: tags}
        for token, request in sent.items():
            daemon.send(request, token=token)

        answered = {}
        for _ in sent:
            kind, token, response = daemon.read_response()
            self.assertEqual(kind, 1)
            self.assertTrue(response.HasField("generalResponse"))
            answered[token] = response.Resid
        self.assertEqual(answered, {token: request.Reqid for token, request in sent.items()})
        for name in ("DispatchUpdatePani", "DispatchUpdateGeolocation", "DispatchUpdateFeatureTag"):
            self.assertLogHas("I [IMS6.0]: %s()" % name)

    def test_events_arrive_with_every_value(self):
        daemon = self.start()
        daemon.connect()

        self.assertEqual(daemon.control("notify 10010"), "ok")
        kind, token, notify = daemon.read_notify()
        self.assertEqual((kind, token, notify.Notifyid), (2, 0, 10010))
        route = notify.updateRouteTable
        self.assertEqual((route.operation, route.Handle, route.Address), (2, 0x51, "2001:db8::7"))

        self.assertEqual(daemon.control("notify 10016"), "ok")
        kind, token, notify = daemon.read_notify()
        self.assertEqual((kind, token, notify.Notifyid), (2, 0, 10016))
        bearer = notify.dedicatedBearerEvent
        self.assertEqual((bearer.Handle, bearer.Session, bearer.Qci, bearer.BearerState), (0x61, 17, 5, 2))

        self.assertEqual(daemon.control("notify 10017"), "ok")
        kind, token, notify = daemon.read_notify()
        self.assertEqual((kind, token, notify.Notifyid), (2, 0, 10017))
        self.assertEqual(notify.rrcConnectionEvent.Event, 2)

    def test_debug_lines_appear_at_log_level_2_and_not_at_1(self):
        daemon = self.start()
        daemon.connect()
        bearer_line = "D [IMS6.0]: NotifyDedicatedBearerEvent 97,17,5,2"
        rrc_line = "D [IMS6.0]: NotifyRrcConnectionEvent 2"

        # The builders log before the frame is written, so each line is in the log once its frame is read.
        self.assertEqual(daemon.control("loglevel 1"), "ok")
        for notify_id in (10016, 10017):
            self.assertEqual(daemon.control("notify %d" % notify_id), "ok")
            self.assertEqual(daemon.read_notify()[2].Notifyid, notify_id)
        self.assertLogHas("V [IMS6.0]: NotifyDedicatedBearerEvent()")
        self.assertLogHas("V [IMS6.0]: NotifyRrcConnectionEvent()")
        self.assertNotIn(bearer_line, daemon.log_lines())
        self.assertNotIn(rrc_line, daemon.log_lines())

        self.assertEqual(daemon.control("loglevel 2"), "ok")
        for notify_id in (10016, 10017):
            self.assertEqual(daemon.control("notify %d" % notify_id), "ok")
            self.assertEqual(daemon.read_notify()[2].Notifyid, notify_id)
        self.assertLogHas(bearer_line)
        self.assertLogHas(rrc_line)


if __name__ == "__main__":
    unittest.main()
