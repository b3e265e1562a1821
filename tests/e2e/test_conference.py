"""Conference calls, transfer and call pulling through the real orvd: 209, 222 and 224 answered with a
CallResponse for a new session of the stand-in, 215, 212, 213 and 227 with a GeneralResponse, and the
stand-in's conference, REFER and transfer-progress notifications delivered with every value."""

import unittest

import harness
from harness import pb

# The stand-in gives the calls it places, sets up or pulls the sessions 7001, 7002, ... in each process.
FIRST_SESSION = 7001


def make_conf_call(reqid, handle):
    request = pb.Request()
    request.Reqid = reqid
    conf = request.requestMakeConfCall
    conf.Handle = handle
    conf.Confuri = "sip:e2e-conference-factory@ims.sample.invalid"
    conf.CallType = 1
    conf.ConfType = 2
    conf.EventSubscribe = "1"
    conf.DialogType = "e2e-dialog"
    conf.SessionId.extend([11, 12])
    conf.Participants.append("sip:e2e-participant@ims.sample.invalid")
    conf.ReferuriType = "0"
    conf.ReferuriAsserted = "0"
    conf.UseAnonymousUpdate = "0"
    pair = conf.ExtraHeaders.pair.add()
    pair.Key = "X-E2E"
    pair.Value = "conf"
    return request


class Conference(harness.DaemonTest):
    def test_setting_up_extending_and_pulling_are_answered_with_a_new_session(self):
        daemon = self.start()
        daemon.connect()
        daemon.send(make_conf_call(209, 0x209), token=0x2090BEEF)
        answer = self.assertResponse(209, 0x2090BEEF, "callResponse")
        self.assertEqual((answer.Handle, answer.Session, answer.Result, answer.Reason, answer.SipCallId),
                         (0x209, FIRST_SESSION, 0, 0, "conf-%d@ims.sample.invalid" % FIRST_SESSION))
        self.assertLogHas("I [IMS6.0]: DispatchMakeConfCall()")

        daemon.send(make_conf_call(222, 0x222), token=0x2220)
        answer = self.assertResponse(222, 0x2220, "callResponse")
        self.assertEqual((answer.Handle, answer.Session), (0x222, FIRST_SESSION + 1))
        self.assertLogHas("I [IMS6.0]: DispatchExtendToConference()")

        pull = pb.Request()
        pull.Reqid = 224
        pull.requestPullingCall.Handle = 0x224
        pull.requestPullingCall.PullingUri = "sip:e2e-pulling@ims.sample.invalid"
        pull.requestPullingCall.CallId = "e2e-pulled-dialog@ims.sample.invalid"
        pull.requestPullingCall.IsVideoPortZero = True
        daemon.send(pull, token=0x2240)
        answer = self.assertResponse(224, 0x2240, "callResponse")
        self.assertEqual((answer.Handle, answer.Session, answer.SipCallId),
                         (0x224, FIRST_SESSION + 2, "pulled-%d@ims.sample.invalid" % (FIRST_SESSION + 2)))
        self.assertLogHas("I [IMS6.0]: DispatchPullingCall()")
        # The merged sessions are logged only above logLevel 1; URIs never.
        self.assertLogLacks("participants 11")
        self.assertLogLacks("e2e-participant")
        self.assertLogLacks("e2e-pulling")

    def test_changing_participants_and_transfers_are_answered_with_the_general_response(self):
        daemon = self.start()
        daemon.connect()
        update = pb.Request()
        update.Reqid = 215
        update.requestUpdateConfCall.Session = 0x215
        update.requestUpdateConfCall.Participant = "sip:e2e-new-participant@ims.sample.invalid"
        transfer = pb.Request()
        transfer.Reqid = 212
        transfer.requestTransferCall.Session = 0x212
        transfer.requestTransferCall.TargetUri = "sip:e2e-target@ims.sample.invalid"
        transfer.requestTransferCall.ReplacingSession = 9
        accept = pb.Request()
        accept.Reqid = 213
        accept.requestAcceptTransferCall.Session = 0x213
        accept.requestAcceptTransferCall.Accept = False
        cancel = pb.Request()
        cancel.Reqid = 227
        cancel.requestCancelTransferCall.Session = 0x227
        for request, handler in ((update, "DispatchUpdateConfCall"), (transfer, "DispatchTransferCall"),
                                 (accept, "DispatchAcceptTransferCall"), (cancel, "DispatchCancelTransferCall")):
            daemon.send(request, token=request.Reqid * 7)
            answer = self.assertResponse(request.Reqid, request.Reqid * 7)
            self.assertEqual((answer.Handle, answer.Result, answer.Reason), (0, 0, 0))
            self.assertLogHas("I [IMS6.0]: %s()" % handler)

    def test_a_conference_change_reaches_the_client_with_every_participant_in_order(self):
        daemon = self.start()
        daemon.connect()
        self.assertEqual(daemon.control("notify 10006 3"), "ok")
        kind, token, notify = daemon.read_notify()
        self.assertEqual((kind, token, notify.Notifyid), (2, 0, 10006))
        self.assertEqual([f.name for f, _ in notify.ListFields()], ["Notifyid", "confCallChanged"])
        changed = notify.confCallChanged
        self.assertEqual((changed.Session, changed.Event), (0x5006, 1))
        self.assertEqual(
            [(p.Uri, p.Status, p.Participantid, p.SessionId, p.HasField("Aor")) for p in changed.Participants],
            [("sip:participant-%d@conf.sample.invalid" % (i + 1), 1 + i, 6101 + i, 7101 + i, False)
             for i in range(3)])
        self.assertLogHas("V [IMS6.0]: NotifyConfCallChanged()")

        self.assertEqual(daemon.control("notify 10006 0"), "ok")
        kind, token, notify = daemon.read_notify()
        self.assertEqual([f.name for f, _ in notify.confCallChanged.ListFields()], ["Session", "Event"])
        # A count the sample cannot have is refused, and nothing is sent.
        self.assertEqual(daemon.control("notify 10006 -1"), "error no sample for 10006")
        self.assertTrue(daemon.quiet())

    def test_refer_events_reach_the_client_with_every_value(self):
        daemon = self.start()
        daemon.connect()
        self.assertEqual(daemon.control("notify 10008"), "ok")
        kind, token, notify = daemon.read_notify()
        self.assertEqual((kind, token, notify.Notifyid), (2, 0, 10008))
        refer = notify.referReceived
        self.assertEqual((refer.Handle, refer.Session, refer.ReferorUri, refer.TargetUri),
                         (0x1008, 0x5008, "sip:referor-10008@ims.sample.invalid",
                          "sip:target-10008@ims.sample.invalid"))

        self.assertEqual(daemon.control("notify 10009"), "ok")
        kind, token, notify = daemon.read_notify()
        self.assertEqual((kind, token, notify.Notifyid), (2, 0, 10009))
        self.assertEqual((notify.referStatus.Session, notify.referStatus.StatusCode), (0x5009, 202))
        self.assertLogHas("V [IMS6.0]: NotifyReferReceived()")
        self.assertLogHas("V [IMS6.0]: NotifyReferStatus()")
        self.assertLogLacks("referor-10008")


if __name__ == "__main__":
    unittest.main()
