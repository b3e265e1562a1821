"""Mid-call control through the real orvd: hold, resume, update and call-type requests answered with a
CallResponse for their session, DTMF, INFO, camera and audio requests with a GeneralResponse, requests 208,
210 and 211 never answered while the daemon serves on, and the stand-in's mid-call events delivered with
every value, loss rate and jitter in the frame's bytes exactly as the stack stored them."""

import struct
import unittest

import harness
from harness import pb


def request(reqid, field=None, **values):
    message = pb.Request()
    message.Reqid = reqid
    if field is not None:
        sub = getattr(message, field)
        sub.SetInParent()
        for name, value in values.items():
            setattr(sub, name, value)
    return message


def varint(value):
    out = b""
    while True:
        byte = value & 0x7F
        value >>= 7
        if value:
            out += bytes([byte | 0x80])
        else:
            return out + bytes([byte])


def length_delimited(field, payload):
    return varint(field << 3 | 2) + varint(len(payload)) + payload


class MidCall(harness.DaemonTest):
    def assertHandlerLines(self, lines):
        """The handlers wrote these lines. Hold, resume and the camera write theirs after the stack call, so their
        answer may come first; a handler returns before the next request is read, so once a later request is
        answered, every line before it is written."""
        self.daemon.send(harness.deletion(), token=0x103)
        self.assertResponse(103, 0x103)
        for line in lines:
            self.assertLogHas("I [IMS6.0]: " + line)

    def test_call_requests_are_answered_with_a_call_response_for_their_session(self):
        daemon = self.start()
        daemon.connect()
        cases = [
            (request(203, "requestHoldCall", Handle=7, Session=3), 3, "DispatchHoldCall() session: 3"),
            (request(204, "requestResumeCall", Handle=7, Session=0x204), 0x204, "DispatchResumeCall() session: 516"),
            (request(219, "requestHoldVideo", Handle=7, Session=0x219), 0x219, "DispatchHoldVideo() session: 537"),
            (request(220, "requestResumeVideo", Handle=7, Session=0x220), 0x220, "DispatchResumeVideo() session: 544"),
            (request(206, "requestUpdateCall", Session=0x206, action=1, CodecType=2, ReasonText="e2e"), 0x206,
             "DispatchUpdateCall()"),
            (request(216, "requestModifyCallType", Session=0x216, OldType=1, NewType=2), 0x216,
             "DispatchModifyCallType()"),
            (request(217, "requestReplyModifyCallType", Session=0x217, ReqType=1, CurType=2, RepType=3), 0x217,
             "DispatchReplyModifyCallType()"),
            (request(221, "requestRejectModifyCallType", Session=0x221, Reason=4), 0x221,
             "DispatchRejectModifyCallType()"),
        ]
        for message, session, line in cases:
            token = 0x20300000 + message.Reqid
            daemon.send(message, token=token)
            answer = self.assertResponse(message.Reqid, token, "callResponse")
            self.assertEqual((answer.Handle, answer.Session, answer.Result, answer.Reason), (0, session, 0, 0))
            self.assertFalse(answer.HasField("SipCallId"))
        self.assertHandlerLines([line for _, _, line in cases])

    def test_dtmf_info_camera_and_audio_are_answered_with_the_general_response(self):
        daemon = self.start()
        daemon.connect()
        info = request(229, "requestSendInfo", Handle=1, Session=2, CallType=3)
        info.requestSendInfo.AdditionalContents.MimeType = "application/dtmf-relay"
        info.requestSendInfo.AdditionalContents.Contents = "Signal=5\x00e2e"
        cases = [
            (request(207, "requestSendDtmf", Handle=1, Session=2, Code=0x2077), "DispatchSendDtmf()"),
            (info, "DispatchSendInfo()"),
            (request(223, "requestStartCamera", Handle=1, Session=2, Camera=1), "DispatchStartCamera() cameraId: 1"),
            (request(226, "requestStopCamera", Handle=1), "DispatchStopCamera()"),
            (request(225, "requestUpdateAudioInterface", Handle=1, Mode="speaker"),
             "DispatchUpdateAudioInterface()"),
        ]
        for message, line in cases:
            token = 0x20700000 + message.Reqid
            daemon.send(message, token=token)
            answer = self.assertResponse(message.Reqid, token)
            self.assertEqual((answer.Handle, answer.Result, answer.Reason), (0, 0, 0))
        self.assertHandlerLines([line for _, line in cases])
        # The digit the user sends is never logged.
        self.assertLogLacks(str(0x2077))

    def test_requests_208_210_and_211_are_never_answered_and_the_daemon_serves_on(self):
        daemon = self.start()
        daemon.connect()
        before = harness.orvd_lines(daemon)
        for reqid in (208, 210, 211):
            daemon.send(request(reqid), token=reqid)
        daemon.send(harness.deletion(), token=0x103)
        # The first frame is the answer to 103: nothing came for the three before it.
        self.assertResponse(103, 0x103)
        self.assertTrue(daemon.quiet())
        # Beside the event loop's own lines, only 103's: the three wrote nothing.
        added = [line for line in harness.orvd_lines(daemon)[len(before):]
                 if not line.startswith("E [IMS6.0]: ImsEventLoop: select")]
        self.assertEqual(added, ["I [IMS6.0]: DispatchUADeletion()", "E [IMS6.0]: IMS_onResponse() Resp Id:103",
                                 "I [IMS6.0]: ResponseGeneralResponse()",
                                 "I [IMS6.0]: ResponseGeneralResponse() handle:0"])

    def test_mid_call_events_reach_the_client_with_every_value(self):
        daemon = self.start()
        daemon.connect()
        cases = [
            ("10011", "modifyCallData", ("Session", "OldType", "NewType"), (0x1011, 1, 2)),
            ("10014", "modifyVideoData", ("Session", "Direction", "IsHeldCall"), (0x1014, 3, True)),
            ("10015", "notifyVideoEventData", ("Session", "Event"), (0x1015, 6)),
            ("10021", "DtmfParamData", ("Event", "Volume", "Duration", "Endbit"), (9, 10, 160, 1)),
        ]
        for notify_id, field, names, values in cases:
            self.assertEqual(daemon.control("notify " + notify_id), "ok")
            kind, token, notify = daemon.read_notify()
            self.assertEqual((kind, token, notify.Notifyid), (2, 0, int(notify_id)))
            self.assertEqual([f.name for f, _ in notify.ListFields()], ["Notifyid", field])
            sub = getattr(notify, field)
            self.assertEqual(tuple(getattr(sub, name) for name in names), values)
            for name in names:
                self.assertTrue(sub.HasField(name), name)
            self.assertLogHas("V [IMS6.0]: Notify%s()" % {"10011": "ModifyCallCnfm", "10014": "ModifyVideo",
                                                          "10015": "VideoEvent", "10021": "DtmfEvent"}[notify_id])
        # Debug lines are off at the stand-in's default logLevel.
        self.assertLogLacks("NotifyDtmfEvent 9")

    def test_loss_rate_and_jitter_arrive_with_the_stand_ins_bits(self):
        daemon = self.start()
        daemon.connect()
        self.assertEqual(daemon.control("loglevel 2"), "ok")
        self.assertEqual(daemon.control("notify 10022"), "ok")
        size, kind, token, message = daemon.read_frame()
        self.assertEqual((size, kind, token), (len(message) + 8, 2, 0))
        # Interval 5000; a signalling NaN with a payload and -3.14159274 as fixed 32-bit words (wire type 5).
        report = (varint(1 << 3) + varint(5000) + varint(2 << 3 | 5) + struct.pack("<I", 0x7FA00005)
                  + varint(3 << 3 | 5) + struct.pack("<I", 0xC0490FDB))
        self.assertEqual(message, varint(1 << 3) + varint(10022) + length_delimited(34, report))
        self.assertLogHas("D [IMS6.0]: NotifyRtpLossRateNoti Interval : 5000")


if __name__ == "__main__":
    unittest.main()
