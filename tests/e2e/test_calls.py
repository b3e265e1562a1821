"""Calls through the real orvd: requests 201, 202, 205, 214 and 218 answered with a CallResponse, the
stand-in's incoming call, call status and called number delivered with every value, and a call status whose
body goes out twice (state 17) dropped once its frame passes the socket's limit, while the daemon serves on."""

import unittest

import harness
from harness import pb

# The stand-in gives the calls it places the sessions 7001, 7002, ... and a Call-ID of each.
FIRST_SESSION = 7001


def make_call(handle):
    request = pb.Request()
    request.Reqid = 201
    call = request.requestMakeCall
    call.Handle = handle
    call.Peeruri = "sip:e2e-callee@ims.sample.invalid"
    call.CallType = 1
    call.Codec = 2
    call.AdditionalContents.MimeType = "application/sdp"
    call.AdditionalContents.Contents = "v=0\x00e2e-body"
    pair = call.AdditionalSipHeaders.pair.add()
    pair.Key = "X-E2E"
    pair.Value = "1"
    return request


class Calls(harness.DaemonTest):
    def test_placing_a_call_is_answered_with_the_stack_session_and_call_id(self):
        daemon = self.start()
        daemon.connect()
        daemon.send(make_call(0x201), token=0x2010BEEF)
        answer = self.assertResponse(201, 0x2010BEEF, "callResponse")
        self.assertEqual((answer.Handle, answer.Session, answer.Result, answer.Reason, answer.SipCallId),
                         (0x201, FIRST_SESSION, 0, 0, "call-%d@ims.sample.invalid" % FIRST_SESSION))
        for field in ("Handle", "Session", "Result", "Reason", "SipCallId"):
            self.assertTrue(answer.HasField(field), field)
        self.assertLogHas("I [IMS6.0]: DispatchMakeCall()")
        self.assertLogHas("I [IMS6.0]: ResponseCallResponse() handle:201 session:%d" % FIRST_SESSION)
        self.assertLogLacks("e2e-callee")

        # The next call gets the next session.
        daemon.send(make_call(0x202), token=2)
        self.assertEqual(self.assertResponse(201, 2, "callResponse").Session, FIRST_SESSION + 1)

    def test_answering_rejecting_progressing_and_ending_are_answered_for_their_session(self):
        daemon = self.start()
        daemon.connect()
        accept = pb.Request()
        accept.Reqid = 205
        accept.requestAcceptCall.Session = 0x205
        accept.requestAcceptCall.CallType = 12
        reject = pb.Request()
        reject.Reqid = 214
        reject.requestRejectCall.Session = 0x214
        reject.requestRejectCall.StatusCode = 486
        progress = pb.Request()
        progress.Reqid = 218
        progress.requestProgressIncomingCall.Session = 0x218
        progress.requestProgressIncomingCall.ExtraHeader.SetInParent()
        end = pb.Request()
        end.Reqid = 202
        end.requestEndCall.Session = 0x202
        end.requestEndCall.endReason.Protocol = "SIP"
        end.requestEndCall.endReason.Extension.append("e2e-ext")
        for request, session in ((accept, 0x205), (reject, 0x214), (progress, 0x218), (end, 0x202)):
            daemon.send(request, token=session + 0x10000)
            answer = self.assertResponse(request.Reqid, session + 0x10000, "callResponse")
            self.assertEqual((answer.Handle, answer.Session, answer.Result, answer.Reason), (0, session, 0, 0))
            self.assertFalse(answer.HasField("SipCallId"))
        for handler in ("DispatchAcceptCall", "DispatchRejectCall", "DispatchProgressIncomingCall",
                        "DispatchEndCall"):
            self.assertLogHas("I [IMS6.0]: %s()" % handler)

    def test_incoming_calls_and_called_numbers_reach_the_client_with_every_value(self):
        daemon = self.start()
        daemon.connect()
        self.assertEqual(daemon.control("notify 10005"), "ok")
        kind, token, notify = daemon.read_notify()
        self.assertEqual((kind, token, notify.Notifyid), (2, 0, 10005))
        self.assertEqual([f.name for f, _ in notify.ListFields()], ["Notifyid", "incomingCall"])
        call = notify.incomingCall
        self.assertEqual(
            (call.Handle, call.Session, call.CallType, call.Peeruri, call.DisplayName, call.ReferredBy,
             call.SipCallId, call.TerminatingId, call.NumberPlus, call.RawSipmsg, call.Replaces, call.AlertInfo,
             call.PhotoRing, call.HistoryInfo),
            (0x1005, 0x6005, 2, "sip:+15550105@ims.sample.invalid", "Sample Caller 10005",
             "<sip:referrer-10005@ims.sample.invalid>", "incoming-call-id-10005@ims.sample.invalid",
             "term-id-10005", "+15550105", "INVITE sip:callee-10005@ims.sample.invalid SIP/2.0\r\n\r\n",
             "replaces-10005;to-tag=t;from-tag=f", "<urn:alert:service:call-waiting>", "photo-ring-10005",
             "<sip:history-10005@ims.sample.invalid>;index=1"))
        self.assertFalse(call.HasField("ReplacingSession"))

        self.assertEqual(daemon.control("notify 10012"), "ok")
        kind, token, notify = daemon.read_notify()
        self.assertEqual((kind, token, notify.Notifyid), (2, 0, 10012))
        self.assertEqual(notify.cdpnInfo.CalledPartyNumber, "+15550112")
        self.assertLogHas("V [IMS6.0]: NotifyIncomingCall()")
        self.assertLogHas("V [IMS6.0]: NotifyCdpnInfo()")
        # Debug lines are off at the stand-in's default logLevel.
        self.assertLogLacks("incoming call profile")
        self.assertLogLacks("+15550112")

    def test_the_incoming_call_line_masks_the_peer_and_the_referrer(self):
        daemon = self.start()
        daemon.connect()
        self.assertEqual(daemon.control("loglevel 2"), "ok")
        self.assertEqual(daemon.control("notify 10005"), "ok")
        daemon.read_notify()
        self.assertLogHas(
            "D [IMS6.0]: incoming call profile(4101) session(24581) type(2) peeruri(sip:***@ims.sample.invalid) "
            "referred-by(<sip:***@ims.sample.invalid>) call-id(incoming-call-id-10005@ims.sample.invalid) "
            "mAlertInfo(<urn:alert:service:call-waiting>) mPhotoRing(photo-ring-10005) "
            "mHistoryInfo(<sip:history-10005@ims.sample.invalid>;index=1)")
        self.assertLogLacks("+15550105@")
        self.assertLogLacks("referrer-10005")

    def test_a_state_17_body_too_large_for_a_frame_is_dropped_and_serving_goes_on(self):
        daemon = self.start()
        daemon.connect()
        self.assertEqual(daemon.control("notify 10004 17 64"), "ok")
        kind, token, notify = daemon.read_notify()
        self.assertEqual((kind, token, notify.Notifyid), (2, 0, 10004))
        status = notify.callStatus
        self.assertEqual(
            (status.Handle, status.Session, status.CallType, status.State, status.StatusCode, status.ReasonPhrase,
             status.RemoteVideoCapa, status.AudioCodecName, status.Width, status.Height, status.ConferenceSupport,
             status.IsFocus, status.RemoteMmtelCapa, status.LocalVideoRtpPort, status.LocalVideoRtcpPort,
             status.RemoteVideoRtpPort, status.RemoteVideoRtcpPort, status.ServiceUrn, status.RetryAfter,
             status.LocalHoldTone, status.HistoryInfo, status.CvoEnabled, status.AlertInfo),
            (0x1004, 0x5004, 3, 17, 183, "Session Progress", True, "AMR-WB", 640, 480, "conf-support-10004", True,
             False, 40000, 40001, 50000, 50001, "urn:service:sos.sample", 30, False,
             "<sip:history-10004@ims.sample.invalid>;index=1", True, "<http://alert.sample.invalid/ring-10004>"))
        contents = status.AdditionalContents
        self.assertEqual(contents.MimeType, "application/sdp")
        self.assertEqual(len(contents.Contents), 64)
        self.assertEqual(contents.Contents[32], "\x00")
        self.assertEqual(contents.RawContents, contents.Contents.encode())

        # The same notification with a 20000-byte body, carried twice: its frame length, as the core reports it.
        contents.Contents = "b" * 20000
        contents.RawContents = b"b" * 20000
        frame_length = 12 + len(notify.SerializeToString())
        self.assertGreater(frame_length, harness.MAX_RECORD)
        self.assertEqual(daemon.control("notify 10004 17 20000"), "ok")
        self.assertLogHas("E [IMS6.0]: IMS: packet larger than 32768 (%d)" % frame_length)
        self.assertTrue(daemon.quiet())

        # At another state the same body goes once, and fits.
        self.assertEqual(daemon.control("notify 10004 16 20000"), "ok")
        _, _, notify = daemon.read_notify()
        self.assertEqual((notify.callStatus.State, len(notify.callStatus.AdditionalContents.Contents)), (16, 20000))
        self.assertFalse(notify.callStatus.AdditionalContents.HasField("RawContents"))
        daemon.send(make_call(0x203), token=77)
        self.assertResponse(201, 77, "callResponse")
        self.assertIsNone(daemon.process.poll())


if __name__ == "__main__":
    unittest.main()
