"""Standalone messages through the real orvd: request 520 answered with SendImSlmMessageResp, 521 with
SendSlmFileResp carrying the stand-in's transfer handle, the stand-in's incoming message (18000) delivered
with its five session fields and the whole message, and an incoming-message record without its message
dropped while the daemon serves on."""

import unittest

import harness
from harness import pb


def send_message(message_id, body):
    request = pb.Request()
    request.Reqid = 520
    send = request.requestSendImSlmMessage
    send.RegistrationHandle = 0x520A
    send.SessionData.UserAlias = "e2e-alias-520"
    send.SessionData.ContributionId = "e2e-contribution-520"
    send.MessageParam.Body = body
    send.MessageParam.ContentType = "text/plain"
    send.MessageParam.Imdn.MessageId = message_id
    for uri, copy in (("sip:to@e2e.invalid", 0), ("sip:cc@e2e.invalid", 1), ("sip:bcc@e2e.invalid", 2)):
        participant = send.Participant.add()
        participant.Uri = uri
        participant.copyControl = copy
    send.ReportData.SpamFrom = "sip:spam-from@e2e.invalid"
    return request


class StandaloneMessages(harness.DaemonTest):
    def assertMessageAnswer(self, token, message_id):
        answer = self.assertResponse(520, token, "SendImSlmMessageResp")
        self.assertEqual([f.name for f, _ in answer.ListFields()], ["ImdnMessageId", "ImError"])
        self.assertEqual((answer.ImdnMessageId, answer.ImError.ErrorType, answer.ImError.ErrorCode),
                         (message_id, 0, 0))

    def test_a_message_and_a_file_are_answered_with_their_own_responses(self):
        daemon = self.start(env={"VYX_LOG_LEVEL": "2"})
        daemon.connect()
        daemon.send(send_message("e2e-msgid-520", "e2e-body-5201"), token=0x52052052)
        self.assertMessageAnswer(0x52052052, "e2e-msgid-520")

        request = pb.Request()
        request.Reqid = 521
        send = request.requestSendSlmFile
        send.RegistrationHandle = 0x521A
        send.SessionData.SessionUri = "sip:e2e-session@e2e.invalid"
        payload = send.PayloadParam
        payload.FileAttr.Path = "/sdcard/e2e file.bin"
        payload.FileAttr.Size = 1000
        payload.Imdn.MessageId = "e2e-msgid-521"
        send.Participant.add().Uri = "sip:file-to@e2e.invalid"
        daemon.send(request, token=0x521)
        answer = self.assertResponse(521, 0x521, "SendSlmFileResp")
        self.assertEqual([f.name for f, _ in answer.ListFields()], ["SessionHandle", "ImdnMessageId", "ImError"])
        self.assertEqual((answer.SessionHandle, answer.ImdnMessageId), (5211, "e2e-msgid-521"))

        for line in ("I [IMS6.0]: DispatchIMSendSlmMessage()", "I [IMS6.0]: ResponseSendImSlmMessage()",
                     "I [IMS6.0]: DispatchSlmSendFile()", "D [IMS6.0]: PrepareResponseSlmSendFile: "):
            self.assertLogHas(line)
        self.assertLogLacks("e2e-body-5201")
        self.assertLogLacks("e2e file.bin")

    def test_an_incoming_message_reaches_the_client_with_five_session_fields(self):
        daemon = self.start()
        daemon.connect()
        self.assertEqual(daemon.control("notify 18000"), "ok")
        kind, token, notify = daemon.read_notify()
        self.assertEqual((kind, token, notify.Notifyid), (2, 0, 18000))
        self.assertEqual([f.name for f, _ in notify.ListFields()], ["Notifyid", "slmMessageIncoming"])
        incoming = notify.slmMessageIncoming
        session = incoming.SessionData
        self.assertEqual([f.name for f, _ in session.ListFields()],
                         ["SessionHandle", "Receivers", "ContributionId", "ConversationId", "PreferredLineUri"])
        self.assertEqual(
            (session.SessionHandle, list(session.Receivers), session.ContributionId, session.ConversationId,
             session.PreferredLineUri),
            (0x1800, ["sip:slm-receiver-74@sample.invalid", "sip:slm-receiver-75@sample.invalid"],
             "slm-contribution-76", "slm-conversation-77", "sip:slm-line-79@sample.invalid"))
        msg = incoming.Msg
        self.assertEqual(
            (msg.Sender, msg.Receiver, msg.UserAlias, msg.Body, msg.ContentType, msg.DeviceName,
             msg.ReliableMessage, msg.XmsMessage),
            ("sip:im-sender-1@sample.invalid", "sip:im-receiver-19@sample.invalid", "im-alias-2",
             "im-body-3\x00after-zero", "text/plain;charset=im-4", "im-device-11", "im-reliable-12", "im-xms-13"))
        self.assertEqual((msg.Imdn.MessageId, list(msg.Imdn.Noti)), ("imdn-msgid-5", [0, 1]))
        self.assertEqual([ns.Name for ns in msg.CpimNamespaces], ["ns-a", "ns-b"])
        self.assertTrue(msg.HasField("SilenceSupported"))
        self.assertLogHas("V [IMS6.0]: PrepareNotifySlmIncoming()")
        self.assertLogLacks("im-body-3")

    def test_an_incoming_message_without_its_message_is_dropped_and_serving_goes_on(self):
        daemon = self.start()
        daemon.connect()
        self.assertEqual(daemon.control("notify 18000 null"), "ok")
        self.assertTrue(daemon.quiet())
        self.assertLogHas("E [IMS6.0]: PrepareNotifySlmIncoming() null message, not sent")
        self.assertLogHas("E [IMS6.0]: Response function failure: 18000")

        daemon.send(send_message("after-null", "body"), token=0x5200)
        self.assertMessageAnswer(0x5200, "after-null")
        self.assertEqual(daemon.control("notify 18000"), "ok")
        _, _, notify = daemon.read_notify()
        self.assertEqual(notify.Notifyid, 18000)
        self.assertIsNone(daemon.process.poll())


if __name__ == "__main__":
    unittest.main()
