"""The dialog event package through the real orvd: 228 answered with a GeneralResponse, and the stand-in's
publication status, dialog event (with and without its document) and subscription status delivered with every
value. Documents never reach the log."""

import unittest

import harness
from harness import pb


class DialogEvent(harness.DaemonTest):
    def test_publishing_is_answered_with_the_general_response(self):
        daemon = self.start()
        daemon.connect()
        request = pb.Request()
        request.Reqid = 228
        publish = request.requestPublishDialog
        publish.Handle = 0x228
        publish.OrigUri = "sip:e2e-publisher@ims.sample.invalid"
        publish.XmlBody = "<dialog-info e2e-document/>"
        publish.ExpireTime = 3600
        daemon.send(request, token=0x2280CAFE)
        answer = self.assertResponse(228, 0x2280CAFE)
        self.assertEqual((answer.Handle, answer.Result, answer.Reason), (0, 0, 0))
        self.assertLogHas("I [IMS6.0]: DispatchPublishDialog()")
        self.assertLogLacks("e2e-document")
        self.assertLogLacks("e2e-publisher")

    def test_the_stack_s_reports_reach_the_client(self):
        daemon = self.start()
        daemon.connect()
        self.assertEqual(daemon.control("notify 10020"), "ok")
        size, kind, token, message = daemon.read_frame()
        self.assertEqual((kind, token), (2, 0))
        notify = pb.Notify()
        notify.ParseFromString(message)
        self.assertEqual([f.name for f, _ in notify.ListFields()], ["Notifyid"])
        self.assertEqual(notify.Notifyid, 10020)

        self.assertEqual(daemon.control("notify 20005"), "ok")
        kind, token, notify = daemon.read_notify()
        self.assertEqual((kind, token, notify.Notifyid), (2, 0, 20005))
        event = notify.dialogEvent
        self.assertEqual(event.Handle, 0x2005)
        self.assertEqual(event.AdditionalContents.MimeType, "application/dialog-info+xml")
        self.assertIn('version="20005"', event.AdditionalContents.Contents)
        self.assertFalse(event.AdditionalContents.HasField("RawContents"))

        self.assertEqual(daemon.control("notify 20008"), "ok")
        kind, token, notify = daemon.read_notify()
        self.assertEqual((kind, token, notify.Notifyid), (2, 0, 20008))
        status = notify.dialogSubscribeStatus
        self.assertEqual((status.Handle, status.StatusCode, status.ReasonPhrase),
                         (0x2008, 481, "Call/Transaction Does Not Exist"))
        # Its entry line is at the debug priority although logLevel is 0; the others at verbose.
        self.assertLogHas("D [IMS6.0]: NotifyDialogSubscribeStatus()")
        self.assertLogHas("V [IMS6.0]: NotifyDialogEvent()")
        self.assertLogHas("V [IMS6.0]: NotifyCallPublishStatus()")
        self.assertLogLacks("dialogs-20005")

    def test_a_dialog_event_without_a_document_is_sent_without_its_body(self):
        daemon = self.start()
        daemon.connect()
        self.assertEqual(daemon.control("notify 20005 none"), "ok")
        kind, token, notify = daemon.read_notify()
        self.assertEqual((kind, token, notify.Notifyid), (2, 0, 20005))
        self.assertEqual(notify.dialogEvent.Handle, 0x2005)
        self.assertFalse(notify.dialogEvent.HasField("AdditionalContents"))
        # The body is a required field: the message as sent is not complete.
        self.assertFalse(notify.IsInitialized())


if __name__ == "__main__":
    unittest.main()
