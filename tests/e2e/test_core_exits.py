"""The real orvd's start-up and every way it ends, as its parent sees them."""

import os
import socket
import stat
import unittest

import harness
from harness import deletion, pb


class StartUpFailures(harness.DaemonTest):
    def test_a_negative_stack_init_ends_the_process_before_the_socket_is_looked_at(self):
        daemon = self.start(env={"VYX_INIT_RESULT": "-1"})
        self.assertEqual(daemon.wait(), 255)
        self.assertLogHas("E [IMS6.0]: Ims Stack init failed")
        self.assertLogLacks("Failed to get socket")

    def test_a_positive_stack_init_counts_as_success(self):
        daemon = self.start(env={"VYX_INIT_RESULT": "3"})
        daemon.connect()
        daemon.send(deletion(1), token=8)
        self.assertResponse(103, 8)

    def test_a_missing_or_out_of_range_socket_variable(self):
        for value in (False, "-3", "99999999999", "4294967299"):
            with self.subTest(value=value):
                daemon = self.start(socket_env=value, control=False)
                self.assertEqual(daemon.wait(), 255)
                self.assertLogHas("E [IMS6.0]: Failed to get socket", daemon)

    def test_text_without_digits_is_descriptor_zero_on_which_listen_fails(self):
        daemon = self.start(socket_env="abc", control=False)
        self.assertEqual(daemon.wait(), 255)
        self.assertLogHas("E [IMS6.0]: Failed to listen on control socket '0':Socket operation on non-socket")

    def test_the_variable_names_the_descriptor(self):
        directory = harness.tempfile.mkdtemp(prefix="orvd-e2e-fd-")
        self.addCleanup(harness.shutil.rmtree, directory, True)
        path = os.path.join(directory, "sock")
        listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        listener.bind(path)
        os.dup2(listener.fileno(), 12)
        self.addCleanup(os.close, 12)
        listener.close()
        daemon = self.start(socket_env="12", control=False, pass_fds=(12,))
        daemon.path = path
        daemon.connect()
        daemon.send(deletion(2), token=3)
        self.assertResponse(103, 3)


class Serving(harness.DaemonTest):
    def test_the_socket_is_for_owner_and_group_only(self):
        daemon = self.start()
        daemon.connect()
        self.assertEqual(stat.S_IMODE(os.stat(daemon.path).st_mode), 0o660)

    def test_the_daemon_becomes_the_system_user_of_the_android_user(self):
        for user, uid in ((None, 1000), ("10", 1001000)):
            with self.subTest(user=user):
                daemon = self.start(properties={"sys.ims.current_uid": user} if user else None)
                daemon.connect()
                with open("/proc/%d/status" % daemon.orvd_pid()) as f:
                    uids = [line.split()[1:] for line in f if line.startswith("Uid:")][0]
                self.assertEqual(uids, [str(uid)] * 4)

    def test_an_id_without_a_row_is_logged_and_gets_no_answer(self):
        daemon = self.start()
        daemon.connect()
        request = pb.Request()
        request.Reqid = 100
        daemon.send(request, token=4)
        self.assertTrue(daemon.quiet())
        self.assertLogHas("E [IMS6.0]: unsupported request code 100")

    def test_a_notification_reaches_the_client_as_a_kind_2_frame(self):
        daemon = self.start()
        daemon.connect()
        self.assertEqual(daemon.control("notify 10020"), "ok")
        size, kind, token, message = daemon.read_frame()
        self.assertEqual((size, kind, token), (len(message) + 8, 2, 0))
        notify = pb.Notify()
        notify.ParseFromString(message)
        self.assertEqual(notify.Notifyid, 10020)
        self.assertEqual(notify.ByteSize(), 3)

    def test_a_notification_before_the_first_client_is_dropped_silently(self):
        daemon = self.start()
        self.assertEqual(daemon.control("notify 10020"), "ok")
        daemon.connect()
        daemon.send(deletion(6), token=77)
        self.assertResponse(103, 77)
        self.assertLogHas("V [IMS6.0]: NotifyCallPublishStatus()")

    def test_a_second_client_is_not_served_and_the_first_ones_close_ends_the_process(self):
        daemon = self.start()
        first = daemon.connect()
        second = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        second.connect(daemon.path)  # waits in the listen backlog
        self.addCleanup(second.close)
        second.sendall(harness.record(harness.request_body(deletion(1), 9)))
        daemon.client = second
        self.assertTrue(daemon.quiet(0.5))
        daemon.client = first
        first.close()
        daemon.client = None
        self.assertEqual(daemon.wait(), 255)
        self.assertEqual(daemon.log().count("I [IMS6.0]: DispatchUADeletion()"), 0)

    def test_a_record_over_the_limit_ends_the_process_through_the_close_path(self):
        daemon = self.start()
        daemon.connect()
        daemon.send_bytes(harness.record(b"\0" * 32769))
        self.assertEqual(daemon.wait(), 255)
        lines = [line for line in daemon.log_lines() if "[IMS6.0]" in line]
        self.assertEqual(lines[-2:], ["E [IMS6.0]: Error on reading command socket errno: 90",
                                      "E [IMS6.0]: OnCommandsSocketClosed: reset orvd"])

    def test_the_end_of_the_clients_stream_ends_the_process(self):
        daemon = self.start()
        daemon.connect().close()
        daemon.client = None
        self.assertEqual(daemon.wait(), 255)
        lines = [line for line in daemon.log_lines() if "[IMS6.0]" in line]
        self.assertEqual(lines[-2:], ["V [IMS6.0]: EOS. Closing command socket",
                                      "E [IMS6.0]: OnCommandsSocketClosed: reset orvd"])
        self.assertLogHas("orvd-launch: orvd exited with status 255")

    def test_lines_below_the_host_log_priority_are_dropped(self):
        daemon = self.start(env={"HOST_LOG_PRIORITY": "W"})
        daemon.connect()
        daemon.send(deletion(1), token=1)
        self.assertResponse(103, 1)
        log = daemon.log()
        self.assertIn("E [IMS6.0]: IMS_onResponse() Resp Id:103", log)
        self.assertNotIn("I [IMS6.0]:", log)
        self.assertNotIn("V [IMS6.0]:", log)


if __name__ == "__main__":
    unittest.main()
