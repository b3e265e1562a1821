"""The real orvd under the launcher: one request answered, one notification delivered, the end on close."""

import unittest

import harness


class CoreRoad(harness.DaemonTest):
    def test_uadeletion_is_answered_and_close_ends_the_process(self):
        daemon = self.start()
        daemon.connect()
        daemon.send(harness.deletion(7), token=0x1234abcd)
        self.assertEqual(self.assertResponse(103, 0x1234abcd).Result, 0)

        daemon.client.close()
        daemon.client = None
        self.assertEqual(daemon.wait(), 255)
        self.assertLogHas("I [IMS6.0]: DispatchUADeletion()")
        self.assertLogHas("E [IMS6.0]: OnCommandsSocketClosed: reset orvd")
        self.assertLogHas("orvd-launch: orvd exited with status 255")


if __name__ == "__main__":
    unittest.main()
