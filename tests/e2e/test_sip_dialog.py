"""SIP dialogs and diagnostics reports through the real orvd: request 1200 answered with its own response,
1201 with the general response, the stand-in's SIP message, report and dump samples delivered, and a SIP
message too large for a frame dropped while the daemon serves on."""

import unittest

import harness
from harness import pb

SIP_TEXT = "MESSAGE sip:e2e-peer@sample.invalid SIP/2.0\r\nCSeq: 7 MESSAGE\r\n\r\ne2e-body-7781"


class SipDialog(harness.DaemonTest):
    def test_send_sip_is_answered_with_a_sipdialog_response(self):
        daemon = self.start()
        daemon.connect()
        request = pb.Request()
        request.Reqid = 1200
        request.requestSendSip.Handle = 0x4D2
        request.requestSendSip.SipMessage = SIP_TEXT
        daemon.send(request, token=0x5151AAAA)
        answer = self.assertResponse(1200, 0x5151AAAA, "sipdialogGeneralResponse")
        # The stand-in answers with the request's handle, success and its reply text.
        self.assertEqual(answer.Handle, 0x4D2)
        self.assertTrue(answer.HasField("Success"))
        self.assertTrue(answer.Success)
        self.assertTrue(answer.HasField("Sipmessage"))
        self.assertEqual(answer.Sipmessage,
                         "SIP/2.0 202 Accepted\r\nCSeq: 12 MESSAGE\r\nContent-Length: 0\r\n\r\n")
        self.assertLogHas("I [IMS6.0]: DispatchSipDialogSendSip()")
        self.assertLogHas("I [IMS6.0]: ResponseSendSipResponse()")
        self.assertLogLacks("e2e-body-7781")
        self.assertLogLacks("e2e-peer")

    def test_open_sip_dialog_is_answered_with_the_general_response(self):
        daemon = self.start()
        daemon.connect()
        request = pb.Request()
        request.Reqid = 1201
        request.requestOpenSipDialog.IsRequired = True
        daemon.send(request, token=0x1201)
        self.assertResponse(1201, 0x1201)
        self.assertLogHas("I [IMS6.0]: DispatchOpenSipDialog()")

    def test_a_sip_message_too_large_for_a_frame_is_dropped_and_serving_goes_on(self):
        daemon = self.start()
        daemon.connect()
        self.assertEqual(daemon.control("notify 10003 64"), "ok")
        kind, token, notify = daemon.read_notify()
        self.assertEqual((kind, token), (2, 0))
        self.assertEqual(notify.Notifyid, 10003)
        message = notify.sipMessage
        self.assertEqual((message.Handle, message.Direction, message.Origin), (0x1003, 1, 0))
        self.assertTrue(message.HasField("Origin"))
        self.assertEqual(len(message.SipMessage), 64)
        self.assertTrue(message.SipMessage.startswith("OPTIONS sip:"))

        # The same notification with a 40000-byte text: its frame length, as the daemon reports it.
        message.SipMessage = "x" * 40000
        frame_length = 12 + len(notify.SerializeToString())
        self.assertGreater(frame_length, 32768)
        self.assertEqual(daemon.control("notify 10003 40000"), "ok")
        self.assertLogHas("E [IMS6.0]: IMS: packet larger than 32768 (%d)" % frame_length)
        self.assertTrue(daemon.quiet())

        request = pb.Request()
        request.Reqid = 1201
        request.requestOpenSipDialog.IsRequired = False
        daemon.send(request, token=77)
        self.assertResponse(1201, 77)
        self.assertEqual(daemon.control("notify 10003 100"), "ok")
        kind, token, notify = daemon.read_notify()
        self.assertEqual((kind, notify.Notifyid, len(notify.sipMessage.SipMessage)), (2, 10003, 100))
        self.assertIsNone(daemon.process.poll())

    def test_reports_and_dumps_reach_the_client_with_every_value(self):
        daemon = self.start()
        daemon.connect()
        self.assertEqual(daemon.control("notify 20009"), "ok")
        kind, _, notify = daemon.read_notify()
        self.assertEqual((kind, notify.Notifyid), (2, 20009))
        report = notify.quorvexMsg
        self.assertEqual(report.Handle, 0x2009)
        self.assertTrue(report.HasField("Msgtype"))
        self.assertEqual(report.Msgtype, 0)
        self.assertFalse(report.HasField("QuorvexRtpData"))
        signal = report.QuorvexSignalData
        self.assertEqual(
            (signal.Origin, signal.Line1, signal.Callid, signal.Cseq, signal.To, signal.From, signal.Reason,
             signal.Contents),
            ("sig-origin-1", "sig-line1-4", "sig-callid-2", "sig-cseq-3", "sig-to-6", "sig-from-5",
             "sig-reason-7", "sig-contents-8"))

        for report_kind in ("1", "2", "-1"):
            self.assertEqual(daemon.control("notify 20009 " + report_kind), "ok")
            _, _, notify = daemon.read_notify()
            report = notify.quorvexMsg
            self.assertEqual(report.Msgtype, 1, "kind " + report_kind)
            self.assertFalse(report.HasField("QuorvexSignalData"))
            rtp = report.QuorvexRtpData
            self.assertEqual(
                (rtp.Dir, rtp.Id, rtp.Lossrate, rtp.Delay, rtp.Jitter, rtp.Measuredperiod, rtp.Nwstate),
                ("rtp-dir-10", "rtp-id-9", "rtp-loss-11", "rtp-delay-12", "rtp-jitter-13", "rtp-period-14",
                 "rtp-nwstate-15"))

        self.assertEqual(daemon.control("notify 20010"), "ok")
        _, _, notify = daemon.read_notify()
        self.assertEqual(notify.Notifyid, 20010)
        dump = notify.dumpMessage
        self.assertEqual((dump.Tag, dump.Value, dump.Secure), ("sample.dump.tag", "sample-dump-value-20010", True))
        self.assertEqual(daemon.control("loglevel 5"), "ok")
        self.assertEqual(daemon.control("notify 20010"), "ok")
        daemon.read_notify()
        self.assertLogLacks("sample-dump-value-20010")
        self.assertLogLacks("sig-contents-8")
        self.assertLogHas("V [IMS6.0]: NotifyDumpMessage()")


if __name__ == "__main__":
    unittest.main()
