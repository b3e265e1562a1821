"""File transfer through the real orvd: requests 550 and 553 answered with StartSessionResp, 552 and 522
with CloseSessionResp under their own ids; the stand-in's progress and offer notifications delivered under
both of their ids, and an offer without its payload dropped while the daemon serves on."""

import unittest

import harness
from harness import pb

# The stand-in opens transfers from this number on, one per request 550, in each process.
FIRST_TRANSFER = 5501


class FileTransfer(harness.DaemonTest):
    def test_requests_are_answered_with_the_session_responses(self):
        daemon = self.start()
        daemon.connect()
        request = pb.Request()
        request.Reqid = 550
        start = request.requestStartFtSession
        start.RegistrationHandle = 0x550
        start.SessionData.Id = "e2e-ft-session"
        start.Payload.FileAttr.Path = "/data/ims/ft/e2e file.bin"
        start.Payload.FileAttr.Size = 0x123456789
        daemon.send(request, token=0x55055055)
        answer = self.assertResponse(550, 0x55055055, "StartSessionResp")
        self.assertEqual((answer.SessionHandle, answer.FwSessionId), (FIRST_TRANSFER, "e2e-ft-session"))

        accept = pb.Request()
        accept.Reqid = 553
        accept.requestAcceptFtSession.SessionHandle = 0x553
        accept.requestAcceptFtSession.Start = (1 << 32) + 5
        accept.requestAcceptFtSession.End = (1 << 33)
        accept.requestAcceptFtSession.FilePath = "/data/ims/ft/received"
        accept.requestAcceptFtSession.UserAlias = "e2e alias"
        daemon.send(accept, token=0x553)
        answer = self.assertResponse(553, 0x553, "StartSessionResp")
        self.assertEqual((answer.SessionHandle, answer.FwSessionId), (0x553, ""))
        self.assertTrue(answer.HasField("FwSessionId"))

        for reqid in (552, 522):
            cancel = pb.Request()
            cancel.Reqid = reqid
            cancel.requestCancelFtSession.SessionHandle = FIRST_TRANSFER
            daemon.send(cancel, token=reqid)
            answer = self.assertResponse(reqid, reqid, "CloseSessionResp")
            self.assertEqual((answer.SessionHandle, answer.ImError.ErrorType), (FIRST_TRANSFER, 0))
        for line in ("I [IMS6.0]: DispatchFTStartSession()", "I [IMS6.0]: DispatchFTAcceptSession()",
                     "I [IMS6.0]: DispatchFTCancelSession()", "I [IMS6.0]: ResponseStartSession()",
                     "I [IMS6.0]: ResponseCloseSession()"):
            self.assertLogHas(line)
        self.assertLogLacks("e2e file.bin")

    def test_progress_reaches_the_client_under_both_ids(self):
        daemon = self.start()
        daemon.connect()
        for notify_id, handle in ((12004, 0x1204), (18003, 0x1803)):
            self.assertEqual(daemon.control("notify %d" % notify_id), "ok")
            kind, token, notify = daemon.read_notify()
            self.assertEqual((kind, token, notify.Notifyid), (2, 0, notify_id))
            progress = notify.ftProgress
            self.assertEqual((progress.SessionHandle, progress.Total, progress.Transferred, progress.State,
                              progress.ImError.ErrorType, progress.ImError.ErrorCode),
                             (handle, 900000, 450123, 3, 2, 503))
            self.assertEqual((progress.WarningHdr.Code, progress.WarningHdr.Host, progress.WarningHdr.Text),
                             (370, "ft-warning-host.sample.invalid", "ft warning"))
            self.assertEqual((progress.ReasonHdr.Code, progress.ReasonHdr.Text), (41, "ft reason"))
        self.assertLogHas("V [IMS6.0]: NotifyFtProgress()")

    def test_an_offer_reaches_the_client_whole_but_the_service_id_and_most_of_the_icon(self):
        daemon = self.start()
        daemon.connect()
        self.assertEqual(daemon.control("loglevel 2"), "ok")
        for notify_id, handle in ((12005, 0x1205), (18001, 0x1801)):
            self.assertEqual(daemon.control("notify %d" % notify_id), "ok")
            kind, token, notify = daemon.read_notify()
            self.assertEqual((kind, token, notify.Notifyid), (2, 0, notify_id))
            session = notify.ftIncomingSession.Session
            self.assertEqual((session.SessionHandle, session.Id, session.SdpContentType, list(session.Receivers)),
                             (handle, "ft-offer-id-51", "application/ft-sdp-60",
                              ["sip:ft-receiver-54@sample.invalid", "sip:ft-receiver-55@sample.invalid"]))
            self.assertTrue(session.HasField("IsConference"))
            self.assertFalse(session.HasField("ServiceId"))
            payload = notify.ftIncomingSession.Payload
            self.assertEqual((payload.FileAttr.Name, payload.FileAttr.Path, payload.FileAttr.Size,
                              payload.FileAttr.Start, payload.FileAttr.End),
                             ("ft-file-62-name.bin", "/data/ims/ft/ft-file-62 path.bin", 0x123456789,
                              0x123456789 // 4, 0x123456789 - 1))
            self.assertEqual([f.name for f, _ in payload.IconAttr.ListFields()], ["Path", "Size"])
            self.assertEqual((payload.IconAttr.Path, payload.IconAttr.Size), ("/data/ims/ft/ft-icon-63 path.bin", 4096))
            self.assertEqual((payload.Imdn.MessageId, list(payload.Imdn.Noti)), ("imdn-msgid-5", [0, 1]))
            self.assertEqual(
                [(ns.Name, [(h.Key, h.Value) for h in ns.Headers]) for ns in payload.CpimNamespaces],
                [("ns-a", [("hdr-a", "value-16"), ("hdr-b", "value-15")]), ("ns-b", [("hdr-c", "value-18")])])
            self.assertEqual((payload.IsPublicAccountMsg, payload.IsPush, payload.Sender, payload.SilenceSupported),
                             (True, False, "sip:ft-sender-66@sample.invalid", True))
            self.assertLogHas("D [IMS6.0]: PrepareNotifyFtIncomingSession: reqId = %d" % notify_id)
        self.assertLogLacks("ft-icon-63")

    def test_an_offer_without_its_payload_is_dropped_and_serving_goes_on(self):
        daemon = self.start()
        daemon.connect()
        self.assertEqual(daemon.control("notify 18001 null"), "ok")
        self.assertTrue(daemon.quiet())
        self.assertLogHas("E [IMS6.0]: PrepareNotifyFtIncomingSession: null payload, not sent")
        self.assertLogHas("E [IMS6.0]: Response function failure: 18001")

        cancel = pb.Request()
        cancel.Reqid = 552
        cancel.requestCancelFtSession.SessionHandle = 0x552
        daemon.send(cancel, token=0x552)
        self.assertEqual(self.assertResponse(552, 0x552, "CloseSessionResp").SessionHandle, 0x552)
        self.assertIsNone(daemon.process.poll())


if __name__ == "__main__":
    unittest.main()
