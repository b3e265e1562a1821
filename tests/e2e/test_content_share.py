"""Image share and video share through the real orvd: each request answered with a CshGeneralResponse
frame carrying the stand-in's session, and the stand-in's sharing notifications delivered with every
value, a termination code outside its enum included."""

import unittest

import harness
from harness import pb

# The stand-in opens sessions from this number on, one per start request, in each process.
FIRST_SESSION = 7001


class ContentShare(harness.DaemonTest):
    def test_a_session_is_started_accepted_and_stopped_for_the_stack_s_session(self):
        daemon = self.start()
        daemon.connect()
        request = pb.Request()
        request.Reqid = 1001
        start = request.requestIshStartSession
        start.RegistrationHandle = 0x1001
        start.RemoteUri = "sip:e2e-ish-peer@sample.invalid"
        start.FilePath = "/data/ims/share/e2e image.jpg"
        start.Size = 0xFFFFFFF0
        start.ContentType = "image/jpeg"
        daemon.send(request, token=0x1001AAAA)
        answer = self.assertResponse(1001, 0x1001AAAA, "cshGeneralResponse")
        self.assertEqual((answer.SessionId, answer.Error), (FIRST_SESSION, 0))
        self.assertTrue(answer.HasField("Error"))
        self.assertLogHas("I [IMS6.0]: DispatchIshStartSession()")
        self.assertLogHas("I [IMS6.0]: ResponseCshGeneralResponse()")

        # The next start gets the next session; accept and stop name it and are answered for it.
        request = pb.Request()
        request.Reqid = 1101
        request.requestVshStartSession.RegistrationHandle = 0x1101
        request.requestVshStartSession.RemoteUri = "sip:e2e-vsh-peer@sample.invalid"
        daemon.send(request, token=0x1101)
        self.assertEqual(self.assertResponse(1101, 0x1101, "cshGeneralResponse").SessionId, FIRST_SESSION + 1)

        for reqid, field_name in ((1102, "requestVshAcceptSession"), (1103, "requestVshStopSession")):
            request = pb.Request()
            request.Reqid = reqid
            getattr(request, field_name).SessionId = FIRST_SESSION + 1
            daemon.send(request, token=reqid * 3)
            answer = self.assertResponse(reqid, reqid * 3, "cshGeneralResponse")
            self.assertEqual((answer.SessionId, answer.Error), (FIRST_SESSION + 1, 0))
        self.assertLogHas("I [IMS6.0]: DispatchVshStopSession()")

        request = pb.Request()
        request.Reqid = 1003
        request.requestIshStopSession.SessionId = 0xFFFFFFFF
        request.requestIshStopSession.Reason = 2
        daemon.send(request, token=0x1003)
        self.assertEqual(self.assertResponse(1003, 0x1003, "cshGeneralResponse").SessionId, 0xFFFFFFFF)

        # An answer the stand-in makes from no request at all carries zeros.
        self.assertEqual(daemon.control("respond 4242 1001"), "ok")
        answer = self.assertResponse(1001, 4242, "cshGeneralResponse")
        self.assertEqual((answer.SessionId, answer.Error), (0, 0))
        self.assertTrue(answer.HasField("SessionId") and answer.HasField("Error"))

    def test_offers_and_set_up_reach_the_client_with_every_sample_value(self):
        daemon = self.start()
        daemon.connect()
        self.assertEqual(daemon.control("notify 16001"), "ok")
        kind, token, notify = daemon.read_notify()
        self.assertEqual((kind, token, notify.Notifyid), (2, 0, 16001))
        self.assertEqual([f.name for f, _ in notify.ListFields()], ["Notifyid", "ishIncomingSession"])
        offer = notify.ishIncomingSession
        self.assertEqual((offer.SessionId, offer.RemoteUri, offer.FileName, offer.Size, offer.ContentType),
                         (0x1601, "sip:ish-offerer@sample.invalid", "offered-16001.jpg", 48213, "image/jpeg"))
        self.assertLogHas("V [IMS6.0]: NotifyIshIncomingSession()")

        self.assertEqual(daemon.control("notify 17002"), "ok")
        kind, token, notify = daemon.read_notify()
        self.assertEqual((kind, token, notify.Notifyid), (2, 0, 17002))
        established = notify.vshSessionEstablished
        self.assertEqual((established.SessionId, established.Resolution), (0x1702, 7))
        self.assertTrue(established.HasField("Resolution"))
        self.assertLogHas("V [IMS6.0]: NotifyVshSessionEstablished()")

        self.assertEqual(daemon.control("notify 17001"), "ok")
        _, _, notify = daemon.read_notify()
        offer = notify.vshIncomingSession
        self.assertEqual((offer.SessionId, offer.RemoteUri), (0x1701, "sip:vsh-offerer@sample.invalid"))
        self.assertFalse(offer.HasField("Type") or offer.HasField("FileName"))

    def test_a_termination_code_outside_its_enum_arrives_unchanged(self):
        daemon = self.start()
        daemon.connect()
        self.assertEqual(daemon.control("notify 16003 9"), "ok")
        kind, token, notify = daemon.read_notify()
        self.assertEqual((kind, token, notify.Notifyid), (2, 0, 16003))
        # The client's parser sets a value outside the enum aside, among the unknown fields, unchanged.
        terminated = notify.ishSessionTerminated
        self.assertEqual(terminated.SessionId, 0x1603)
        self.assertFalse(terminated.HasField("Reason"))
        self.assertEqual([(f.field_number, f.wire_type, f.data) for f in terminated.UnknownFields()], [(2, 0, 9)])

        self.assertEqual(daemon.control("notify 17003 3"), "ok")
        kind, token, notify = daemon.read_notify()
        self.assertEqual((kind, token, notify.Notifyid), (2, 0, 17003))
        self.assertEqual((notify.vshSessionTerminated.SessionId, notify.vshSessionTerminated.Reason), (0x1703, 3))
        self.assertTrue(daemon.control("notify 17003 x").startswith("error"))
        self.assertTrue(daemon.quiet())


if __name__ == "__main__":
    unittest.main()
