"""The real orvd under the launcher: one request answered, one notification delivered, the end on close."""

import unittest

import harness
from harness import pb


class CoreRoad(harness.DaemonTest):
    def test_uadeletion_is_answered_and_close_ends_the_process(self):
        daemon = self.start()
        daemon.connect()
        request = pb.Request()
        request.Reqid = 103
        request.RequestUaDeletion.Handle = 7
        daemon.send(request, token=0x1234abcd)
        kind, token, response = daemon.read_response()
        self.assertEqual((kind, token), (1, 0x1234abcd))
        self.assertEqual(response.Resid, 103)
        self.assertTrue(response.HasField("generalResponse"))
        self.assertEqual(response.generalResponse.Result, 0)

        daemon.client.close()
        daemon.client = None
        self.assertEqual(daemon.wait(), 255)
        self.assertLogHas("I [IMS6.0]: DispatchUADeletion()")
        self.assertLogHas("E [IMS6.0]: OnCommandsSocketClosed: reset orvd")
        self.assertLogHas("orvd-launch: orvd exited with status 255")


if __name__ == "__main__":
    unittest.main()
