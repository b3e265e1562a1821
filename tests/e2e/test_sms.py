"""SMS over IMS through the real orvd: request 401 answered with its own SendSmsResp, 402 and 403 with the
general response, and the stand-in's received message and RP acknowledgement delivered with their payloads'
zero bytes intact. (The Python client cannot put bytes that are not UTF-8 into a string field; those are
covered by the unit tests.)"""

import unittest

import harness
from harness import pb

BODY = "\x00\x01e2e-body-4401\x00"

STAND_IN_CALL_ID = "sms-call-id-401@ims.sample.invalid"


class Sms(harness.DaemonTest):
    def test_send_message_is_answered_with_a_send_sms_response(self):
        daemon = self.start()
        daemon.connect()
        request = pb.Request()
        request.Reqid = 401
        message = request.requestSendMsg
        message.Handle = 0x80000401
        message.Smsc = "tel:+15550100"
        message.LocalUri = "sip:e2e-user@ims.sample.invalid"
        message.ContentType = "application"
        message.ContentSubType = "vnd.3gpp.sms"
        message.ContentLen = 999
        message.ContentBody = BODY
        message.InReplyTo = ""
        daemon.send(request, token=0x4010BEEF)
        answer = self.assertResponse(401, 0x4010BEEF, "SendSmsResp")
        # The stand-in answers with the request's handle, status 202, its call id, no text and no retry-after;
        # every field is present, the empty and the zero ones too.
        self.assertEqual(
            (answer.Handle, answer.StatusCode, answer.CallId, answer.ErrStr, answer.RetryAfter),
            (0x80000401, 202, STAND_IN_CALL_ID, "", 0))
        for field in ("Handle", "StatusCode", "CallId", "ErrStr", "RetryAfter"):
            self.assertTrue(answer.HasField(field), field)
        self.assertLogHas("I [IMS6.0]: DispatchSendMessage()")
        self.assertLogHas("I [IMS6.0]: ResponseSendSmsResponse()")
        self.assertLogLacks("e2e-body-4401")
        self.assertLogLacks("e2e-user")

    def test_a_bare_answer_to_401_carries_handle_0(self):
        daemon = self.start()
        daemon.connect()
        self.assertEqual(daemon.control("respond 4242 401"), "ok")
        answer = self.assertResponse(401, 4242, "SendSmsResp")
        self.assertEqual((answer.Handle, answer.StatusCode, answer.CallId), (0, 202, STAND_IN_CALL_ID))
        self.assertTrue(answer.HasField("Handle"))

    def test_rp_ack_and_receive_status_are_answered_with_the_general_response(self):
        daemon = self.start()
        daemon.connect()
        ack = pb.Request()
        ack.Reqid = 402
        ack.requestSendRpAckResp.Handle = 0x402
        ack.requestSendRpAckResp.CallId = "e2e-rp-ack-call-402"
        status = pb.Request()
        status.Reqid = 403
        status.requestReceiveSmsResp.Handle = 0x403
        status.requestReceiveSmsResp.CallId = "e2e-mt-call-403"
        status.requestReceiveSmsResp.Status = 7
        for request, token in ((ack, 0x4020), (status, 0x4030)):
            daemon.send(request, token=token)
            self.assertEqual(self.assertResponse(request.Reqid, token).Result, 0)
        self.assertLogHas("I [IMS6.0]: DispatchSendRpAckResp()")
        self.assertLogHas("I [IMS6.0]: DispatchReceiveSmsResp()")
        self.assertLogLacks("e2e-rp-ack-call")
        self.assertLogLacks("e2e-mt-call")

    def test_received_messages_and_rp_acks_reach_the_client_whole(self):
        daemon = self.start()
        daemon.connect()
        self.assertEqual(daemon.control("loglevel 1000"), "ok")
        self.assertEqual(daemon.control("notify 20004"), "ok")
        kind, token, notify = daemon.read_notify()
        self.assertEqual((kind, token, notify.Notifyid), (2, 0, 20004))
        self.assertEqual([f.name for f, _ in notify.ListFields()], ["Notifyid", "SmsNoti"])
        sms = notify.SmsNoti
        self.assertEqual(
            (sms.Handle, sms.CallId, sms.Content, sms.ContentType, sms.ContentSubType, sms.Len, sms.ScUri),
            (0x2004, "mt-sms-call-id-20004", "\x01\x00\x07\x11\x00sms", "application", "vnd.3gpp.sms+mt", 8,
             "sip:+15550199@sc.sample.invalid"))

        self.assertEqual(daemon.control("notify 20003"), "ok")
        kind, token, notify = daemon.read_notify()
        self.assertEqual((kind, token, notify.Notifyid), (2, 0, 20003))
        self.assertEqual([f.name for f, _ in notify.ListFields()], ["Notifyid", "SmsRpAck"])
        ack = notify.SmsRpAck
        self.assertEqual(
            (ack.CallId, ack.AckCode, ack.AckLen, ack.ContentType, ack.ContentSubType),
            ("rp-ack-call-id-20003", "\x02\x00A\x00", 4, "application", "vnd.3gpp.sms"))
        self.assertLogHas("V [IMS6.0]: NotifyReceiveSms()")
        self.assertLogHas("V [IMS6.0]: NotifySmsRpAck()")
        self.assertLogLacks("mt-sms-call-id")
        self.assertLogLacks("rp-ack-call-id")


if __name__ == "__main__":
    unittest.main()
