"""Chat sessions through the real orvd: requests 501 and 502 answered with StartSessionResp (the stand-in's
session and the framework's session id, present also when empty), 503, 508 with CloseSessionResp and 510 with
UpdateParticipantsResp; the stand-in's session notifications and invitation delivered whole, and an
invitation without its parameters dropped while the daemon serves on."""

import unittest

import harness
from harness import pb

# The stand-in opens chat sessions from this number on, one per request 501, in each process.
FIRST_CHAT_SESSION = 5001


def start_session(session_id):
    request = pb.Request()
    request.Reqid = 501
    start = request.requestStartImSession
    start.RegistrationHandle = 0x501
    start.Session.BaseSessionData.Id = session_id
    start.Session.BaseSessionData.Receivers.extend(["sip:e2e-peer@sample.invalid"])
    start.Session.Subject = "e2e subject"
    start.MessageParam.Body = "e2e-first-body-5011"
    start.MessageParam.ContentType = "text/plain"
    start.MessageParam.Imdn.MessageId = "e2e-first-msgid"
    return request


class ChatSessions(harness.DaemonTest):
    def assertSuccess(self, error):
        self.assertEqual((error.ErrorType, error.ErrorCode), (0, 0))
        self.assertTrue(error.HasField("ErrorType") and error.HasField("ErrorCode"))

    def test_requests_are_answered_with_their_session_responses(self):
        daemon = self.start()
        daemon.connect()
        daemon.send(start_session("e2e-fw-session-501"), token=0x50150150)
        answer = self.assertResponse(501, 0x50150150, "StartSessionResp")
        self.assertEqual((answer.SessionHandle, answer.FwSessionId), (FIRST_CHAT_SESSION, "e2e-fw-session-501"))
        self.assertSuccess(answer.ImError)

        accept = pb.Request()
        accept.Reqid = 502
        accept.requestAcceptImSession.SessionId = 0x502
        accept.requestAcceptImSession.UserAlias = "e2e alias"
        daemon.send(accept, token=0x502)
        answer = self.assertResponse(502, 0x502, "StartSessionResp")
        self.assertEqual((answer.SessionHandle, answer.FwSessionId), (0x502, ""))
        self.assertTrue(answer.HasField("FwSessionId"))

        for reqid, field_name, handle_field in ((503, "requestCloseImSession", "SessionId"),
                                                (508, "requestRejectImSession", "SessionHandle")):
            request = pb.Request()
            request.Reqid = reqid
            setattr(getattr(request, field_name), handle_field, FIRST_CHAT_SESSION)
            daemon.send(request, token=reqid * 7)
            answer = self.assertResponse(reqid, reqid * 7, "CloseSessionResp")
            self.assertEqual(answer.SessionHandle, FIRST_CHAT_SESSION)
            self.assertSuccess(answer.ImError)

        update = pb.Request()
        update.Reqid = 510
        update.requestUpdateParticipants.SessionHandle = 0x510
        update.requestUpdateParticipants.ReqType = 4
        update.requestUpdateParticipants.Receiver.extend(["sip:e2e-a@sample.invalid", "sip:e2e-b@sample.invalid"])
        daemon.send(update, token=0x510)
        answer = self.assertResponse(510, 0x510, "UpdateParticipantsResp")
        self.assertEqual(answer.SessionHandle, 0x510)
        self.assertSuccess(answer.ImError)

        for line in ("I [IMS6.0]: DispatchIMStartSession()", "I [IMS6.0]: DispatchAcceptImSession()",
                     "I [IMS6.0]: DispatchImCloseSession()", "I [IMS6.0]: DispatchRejectImSession()",
                     "I [IMS6.0]: DispatchUpdateParticipants()", "I [IMS6.0]: ResponseStartSession()",
                     "I [IMS6.0]: ResponseCloseSession()", "I [IMS6.0]: ResponseUpdateParticipants()"):
            self.assertLogHas(line)
        self.assertLogLacks("e2e-first-body-5011")

    def test_session_notifications_reach_the_client_under_their_own_ids(self):
        daemon = self.start()
        daemon.connect()
        for started, closed, established, base in ((11001, 11002, 11003, 0x1100), (12001, 12002, 12003, 0x1200)):
            self.assertEqual(daemon.control("notify %d" % started), "ok")
            kind, token, notify = daemon.read_notify()
            self.assertEqual((kind, token, notify.Notifyid), (2, 0, started))
            message = notify.sessionStarted
            self.assertEqual((message.SessionHandle, message.ImError.ErrorType, message.ImError.ErrorCode,
                              message.SessionUri), (base + 1, 1, 486, "sip:started-session@sample.invalid"))
            self.assertEqual((message.RetryHdr.RetryTimer, message.RetryHdr.ContactValue),
                             (120, "sip:retry-contact@sample.invalid"))
            self.assertEqual((message.WarningHdr.Code, message.WarningHdr.Host, message.WarningHdr.Text),
                             (399, "warning-host.sample.invalid", "warning text"))

            self.assertEqual(daemon.control("notify %d" % closed), "ok")
            _, _, notify = daemon.read_notify()
            self.assertEqual(notify.Notifyid, closed)
            message = notify.sessionClosed
            self.assertEqual((message.SessionHandle, message.ImError.ErrorType, message.ReasonHdr.Code,
                              message.ReasonHdr.Text), (base + 2, 4, 17, "closing reason"))

            self.assertEqual(daemon.control("notify %d" % established), "ok")
            _, _, notify = daemon.read_notify()
            self.assertEqual(notify.Notifyid, established)
            message = notify.sessionEstablished
            self.assertEqual(message.SessionHandle, base + 3)
            self.assertEqual(list(message.AcceptContent),
                             ["text/plain", "message/cpim", "application/im-iscomposing+xml"])
        self.assertLogHas("V [IMS6.0]: NotifySessionStarted()")
        self.assertLogHas("V [IMS6.0]: NotifySessionEstablished()")

    def test_an_invitation_reaches_the_client_with_what_the_builder_reads(self):
        daemon = self.start()
        daemon.connect()
        self.assertEqual(daemon.control("notify 11004"), "ok")
        kind, token, notify = daemon.read_notify()
        self.assertEqual((kind, token, notify.Notifyid), (2, 0, 11004))
        invited = notify.imSessionInvited
        self.assertEqual((invited.RemoteMsrpAddr, invited.IsDeferred, invited.IsForStoredNoti),
                         ("msrp://remote-msrp-46.sample.invalid:2855/s-47;tcp", True, False))
        self.assertTrue(invited.HasField("IsForStoredNoti"))
        session = invited.Session
        base = session.BaseSessionData
        self.assertEqual(base.SessionHandle, 0x1104)
        self.assertEqual((base.Id, base.IsConference, base.ServiceId, list(base.Receivers)),
                         ("invite-id-31", True, "invite-service-41",
                          ["sip:invite-receiver-34@sample.invalid", "sip:invite-receiver-35@sample.invalid"]))
        self.assertEqual([f.name for f, _ in session.ListFields()],
                         ["BaseSessionData", "Sender", "Subject", "IsClosed"])
        self.assertEqual((session.Sender, session.Subject, session.IsClosed),
                         ("sip:invite-sender-42@sample.invalid", "invite-subject-43", False))
        first = invited.MessageParam
        self.assertEqual([f.name for f, _ in first.ListFields()],
                         ["Sender", "Body", "ContentType", "Imdn", "ReliableMessage", "ExtraFt"])
        self.assertEqual((first.Body, first.Imdn.MessageId), ("im-body-3\x00after-zero", "imdn-msgid-5"))
        self.assertLogHas("V [IMS6.0]: NotifyIncomingImChat()")
        self.assertLogLacks("im-body-3")

        # Without its first message the invitation goes out without MessageParam.
        self.assertEqual(daemon.control("notify 11004 null-message"), "ok")
        _, _, notify = daemon.read_notify()
        self.assertEqual(notify.Notifyid, 11004)
        self.assertFalse(notify.imSessionInvited.HasField("MessageParam"))
        self.assertLogHas("E [IMS6.0]: NotifyIncomingImChat() null first message, sent without it")

    def test_an_invitation_without_its_parameters_is_dropped_and_serving_goes_on(self):
        daemon = self.start()
        daemon.connect()
        self.assertEqual(daemon.control("notify 11004 null-session"), "ok")
        self.assertTrue(daemon.quiet())
        self.assertLogHas("E [IMS6.0]: NotifyIncomingImChat() null session parameters, not sent")
        self.assertLogHas("E [IMS6.0]: Response function failure: 11004")

        daemon.send(start_session("after-null"), token=0x5011)
        answer = self.assertResponse(501, 0x5011, "StartSessionResp")
        self.assertEqual(answer.FwSessionId, "after-null")
        self.assertIsNone(daemon.process.poll())


if __name__ == "__main__":
    unittest.main()
