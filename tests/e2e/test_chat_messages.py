"""Chat messages through the real orvd: requests 504, 505 and 506 answered with SendImMessageResp, the
stand-in's received message, disposition notification (with and without statuses), composing indication and
message report delivered whole, and a received-message record without its message dropped while the daemon
serves on."""

import unittest

import harness
from harness import pb


def send_message(session_handle, message_id, body):
    request = pb.Request()
    request.Reqid = 504
    request.requestSendImMessage.SessionData.SessionHandle = session_handle
    param = request.requestSendImMessage.MessageParam
    param.Body = body
    param.ContentType = "text/plain"
    param.Imdn.MessageId = message_id
    param.Imdn.Noti.extend([1, 0])
    return request


class ChatMessages(harness.DaemonTest):
    def assertSendAnswer(self, resid, token, session_id, message_id):
        answer = self.assertResponse(resid, token, "SendImMessageResp")
        self.assertEqual((answer.SessionId, answer.ImdnMessageId), (session_id, message_id))
        self.assertTrue(answer.HasField("ImdnMessageId"))
        self.assertEqual((answer.ImError.ErrorType, answer.ImError.ErrorCode), (0, 0))
        self.assertTrue(answer.ImError.HasField("ErrorType") and answer.ImError.HasField("ErrorCode"))

    def test_message_composing_and_notification_are_answered_with_send_im_message_resp(self):
        daemon = self.start()
        daemon.connect()
        daemon.send(send_message(0x504A, "e2e-msgid-504", "e2e-body-5041\x00tail"), token=0x50450450)
        self.assertSendAnswer(504, 0x50450450, 0x504A, "e2e-msgid-504")

        composing = pb.Request()
        composing.Reqid = 505
        composing.requestSendImComposingStatus.SessionId = 0x505B
        composing.requestSendImComposingStatus.Status.ContentType = "text/plain"
        composing.requestSendImComposingStatus.Status.Interval = 60
        composing.requestSendImComposingStatus.Status.IsActive = True
        daemon.send(composing, token=0x505)
        self.assertSendAnswer(505, 0x505, 0x505B, "")

        noti = pb.Request()
        noti.Reqid = 506
        noti.requestSendImNotificationStatus.SessionId = 0x506C
        noti.requestSendImNotificationStatus.Status.ImdnMessageId = "e2e-msgid-506"
        noti.requestSendImNotificationStatus.Status.ImdnDateTime = "2025-06-05T04:03:02Z"
        noti.requestSendImNotificationStatus.Status.Status = 1
        noti.requestSendImNotificationStatus.Service = 2
        daemon.send(noti, token=0x506)
        self.assertSendAnswer(506, 0x506, 0x506C, "e2e-msgid-506")

        for line in ("I [IMS6.0]: DispatchIMSendMessage()", "I [IMS6.0]: DispatchIMSendComposingStatus()",
                     "I [IMS6.0]: DispatchIMSendNotiStatus()", "V [IMS6.0]: PrepareResponseIMSendMessage()"):
            self.assertLogHas(line)
        self.assertLogLacks("e2e-body-5041")

    def test_a_received_message_reaches_the_client_whole(self):
        daemon = self.start()
        daemon.connect()
        self.assertEqual(daemon.control("loglevel 5"), "ok")
        self.assertEqual(daemon.control("notify 11005"), "ok")
        kind, token, notify = daemon.read_notify()
        self.assertEqual((kind, token, notify.Notifyid), (2, 0, 11005))
        received = notify.imMessageReceived
        self.assertEqual([f.name for f, _ in received.SessionData.ListFields()], ["SessionHandle"])
        self.assertEqual(received.SessionData.SessionHandle, 0x1105)
        param = received.MessageParam
        self.assertEqual(
            (param.Sender, param.Receiver, param.UserAlias, param.Body, param.ContentType, param.DeviceName,
             param.ReliableMessage, param.XmsMessage),
            ("sip:im-sender-1@sample.invalid", "sip:im-receiver-19@sample.invalid", "im-alias-2",
             "im-body-3\x00after-zero", "text/plain;charset=im-4", "im-device-11", "im-reliable-12", "im-xms-13"))
        for flag, value in (("ExtraFt", True), ("IsBurnMsg", False), ("IsPublicAccountMsg", True),
                            ("SilenceSupported", False)):
            self.assertTrue(param.HasField(flag), flag)
            self.assertEqual(getattr(param, flag), value, flag)
        imdn = param.Imdn
        self.assertEqual((imdn.MessageId, imdn.Datetime, list(imdn.Noti), imdn.DeviceId, imdn.OriginalToHdr),
                         ("imdn-msgid-5", "2024-05-06T07:08:09Z", [0, 1], "imdn-device-9",
                          "sip:original-to-10@sample.invalid"))
        self.assertEqual([(route.Name, route.Uri) for route in imdn.RecRoute],
                         [("Route Name 7", "sip:route-7@sample.invalid"),
                          ("Route Name 8", "sip:route-8@sample.invalid")])
        self.assertEqual(
            [(ns.Name, ns.Uri, [(h.Key, h.Value) for h in ns.Headers]) for ns in param.CpimNamespaces],
            [("ns-a", "urn:sample:ns-a-14", [("hdr-a", "value-16"), ("hdr-b", "value-15")]),
             ("ns-b", "urn:sample:ns-b-17", [("hdr-c", "value-18")])])
        self.assertEqual(len(param.CcParticipants), 0)
        self.assertLogHas("D [IMS6.0]: NotifyMessageReceived()")
        self.assertLogLacks("im-body-3")

    def test_a_notification_without_statuses_is_still_sent(self):
        daemon = self.start()
        daemon.connect()
        self.assertEqual(daemon.control("notify 11006"), "ok")
        _, _, notify = daemon.read_notify()
        self.assertEqual(notify.Notifyid, 11006)
        received = notify.imNotificationStatusReceived
        self.assertEqual((received.SessionId, received.Uri, received.PreferredLineUri),
                         (0x1106, "sip:imdn-peer-21@sample.invalid", "sip:preferred-line-22@sample.invalid"))
        self.assertEqual([f.name for f, _ in received.Status.ListFields()],
                         ["ImdnMessageId", "ImdnDateTime", "Status"])
        self.assertEqual((received.Status.ImdnMessageId, received.Status.ImdnDateTime, received.Status.Status),
                         ("imdn-msgid-5", "2024-05-06T07:08:09Z", 1))

        # No status from the stack: the required Status.Status is absent, and the frame comes all the same.
        self.assertEqual(daemon.control("notify 11006 none"), "ok")
        _, _, notify = daemon.read_notify()
        self.assertEqual(notify.Notifyid, 11006)
        status = notify.imNotificationStatusReceived.Status
        self.assertEqual([f.name for f, _ in status.ListFields()], ["ImdnMessageId", "ImdnDateTime"])
        self.assertFalse(notify.IsInitialized())
        self.assertLogHas("D [IMS6.0]: NotifyImdnReceived()")

    def test_composing_and_report_samples_reach_the_client(self):
        daemon = self.start()
        daemon.connect()
        self.assertEqual(daemon.control("notify 11007"), "ok")
        _, _, notify = daemon.read_notify()
        self.assertEqual(notify.Notifyid, 11007)
        composing = notify.imComposingStatusReceived
        self.assertEqual(
            (composing.SessionId, composing.Uri, composing.UserAlias, composing.Status.ContentType,
             composing.Status.Interval, composing.Status.IsActive),
            (0x1107, "sip:composer-23@sample.invalid", "composer-alias-25", "text/composing-24", 45, True))

        self.assertEqual(daemon.control("notify 11008"), "ok")
        _, _, notify = daemon.read_notify()
        self.assertEqual(notify.Notifyid, 11008)
        report = notify.imMessageReportReceived
        self.assertEqual(
            (report.SessionId, report.ImdnMessageId, report.ImError.ErrorType, report.ImError.ErrorCode,
             report.IsChat),
            (0x1108, "report-msgid-26", 3, 487, True))
        self.assertLogHas("D [IMS6.0]: NotifyComposingStatusReceived()")
        self.assertLogHas("V [IMS6.0]: PrepareNotifyImMessageReportReceived: ")

    def test_a_received_message_without_its_message_is_dropped_and_serving_goes_on(self):
        daemon = self.start()
        daemon.connect()
        self.assertEqual(daemon.control("notify 11005 null"), "ok")
        self.assertTrue(daemon.quiet())
        self.assertLogHas("E [IMS6.0]: NotifyMessageReceived() null message, not sent")
        self.assertLogHas("E [IMS6.0]: Response function failure: 11005")

        daemon.send(send_message(0x504D, "after-null", "body"), token=0x5040)
        self.assertSendAnswer(504, 0x5040, 0x504D, "after-null")
        self.assertEqual(daemon.control("notify 11005"), "ok")
        _, _, notify = daemon.read_notify()
        self.assertEqual(notify.Notifyid, 11005)
        self.assertIsNone(daemon.process.poll())


if __name__ == "__main__":
    unittest.main()
