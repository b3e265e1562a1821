"""Registration through the real orvd: requests answered with the general response, the stand-in stack's
registration events reaching the client as notification frames, and no authentication material in the log."""

import unittest

import harness
from harness import pb

NOTIFY_KIND = 2


class Registration(harness.DaemonTest):
    def test_registration_and_aka_response_are_answered_and_their_secrets_stay_out_of_the_log(self):
        # The highest verbosity: debug lines are on too.
        daemon = self.start(env={"VYX_LOG_LEVEL": "1000"})
        daemon.connect()

        request = pb.Request()
        request.Reqid = 104
        registration = request.requestRegistration
        registration.Handle = 21
        registration.PcscfAddrList.extend(["10.0.0.1", "pcscf-b.ims.example"])
        registration.PcscfPort = 5060
        registration.ServiceList.append("mmtel")
        registration.RegExp = 600000
        registration.ImpuList.append("sip:+15550101@ims.example")
        registration.FeatureTagList.extend([3, 34])
        registration.IsExplicitDeregi = False
        registration.ThirdpartyFeatureList.append("+g.3gpp.icsi-ref")
        registration.AccessToken = "AccessTokenSentinel-e2e-104"
        daemon.send(request, token=0x0104beef)
        general = self.assertResponse(104, 0x0104beef)
        self.assertEqual((general.Handle, general.Result), (0, 0))

        request = pb.Request()
        request.Reqid = 105
        request.requestUpdateAkaResp.Handle = 41
        request.requestUpdateAkaResp.AkaResp = "AkaRespSentinel-e2e-105"
        request.requestUpdateAkaResp.RecvMng = 42
        daemon.send(request, token=0x0105beef)
        self.assertResponse(105, 0x0105beef)

        self.assertEqual(daemon.control("notify 10002"), "ok")
        kind, token, notify = daemon.read_notify()
        self.assertEqual((kind, token, notify.Notifyid), (NOTIFY_KIND, 0, 10002))
        auth = notify.registrationAuth
        self.assertEqual((auth.Handle, auth.Nonce, auth.RecvMng), (42, "bm9uY2Utc2FtcGxl", 41))

        self.assertLogHas("I [IMS6.0]: DispatchRegistration()")
        self.assertLogHas("I [IMS6.0]: DispatchUpdateAkaResp()")
        self.assertLogHas("D [IMS6.0]: IMS_onNotify() Notify Id:10002")
        self.assertLogHas("V [IMS6.0]: NotifyRegiAuth()")
        for secret in ("AccessTokenSentinel", "AkaRespSentinel", "bm9uY2Utc2FtcGxl"):
            self.assertLogLacks(secret)

    def test_registration_status_reaches_the_client_under_either_id(self):
        daemon = self.start()
        daemon.connect()
        for notify_id, builder in ((10001, "NotifyRegiStatus"), (10023, "NotifyStackUpdatePaniNoti")):
            with self.subTest(notify_id=notify_id):
                self.assertEqual(daemon.control("notify %d" % notify_id), "ok")
                kind, token, notify = daemon.read_notify()
                self.assertEqual((kind, token), (NOTIFY_KIND, 0))
                self.assertEqual(notify.Notifyid, notify_id)
                self.assertTrue(notify.HasField("registrationStatus"))
                status = notify.registrationStatus
                self.assertEqual(status.Handle, -17)
                self.assertEqual(status.RegiType, 1)
                self.assertEqual(list(status.ServiceList), ["mmtel", "smsip"])
                self.assertEqual(list(status.ImpuList), ["sip:alice@ims.example", "tel:+15550100"])
                self.assertEqual((status.RespCode, status.RespReason), (403, "Forbidden"))
                self.assertEqual((status.RetryAfter, status.EcmpMode), (600, 3))
                self.assertLogHas("V [IMS6.0]: %s() size:2" % builder)

    def test_subscription_and_contact_events_reach_the_client(self):
        daemon = self.start()
        daemon.connect()
        self.assertEqual(daemon.control("notify 10013"), "ok")
        kind, token, notify = daemon.read_notify()
        self.assertEqual((kind, token, notify.Notifyid), (NOTIFY_KIND, 0, 10013))
        status = notify.subscribeStatus
        self.assertEqual((status.Handle, status.RespCode, status.RespReason), (51, 489, "Bad Event"))

        for count in (0, 3):
            with self.subTest(contacts=count):
                self.assertEqual(daemon.control("notify 10007 %d" % count), "ok")
                kind, token, notify = daemon.read_notify()
                self.assertEqual((kind, token, notify.Notifyid), (NOTIFY_KIND, 0, 10007))
                self.assertTrue(notify.HasField("regInfoChanged"))
                changed = notify.regInfoChanged
                self.assertEqual(changed.Handle, 71)
                self.assertEqual(
                    [(c.Uri, c.State, c.DisplayName, c.Event) for c in changed.Contacts],
                    [("sip:contact%d@ims.example" % n, n % 3, "Contact %d" % n, (n + 1) % 7)
                     for n in range(count)])


if __name__ == "__main__":
    unittest.main()
