"""Group chat lists and conference information through the real orvd: requests 560 and 561 answered with the
general response, the stand-in's four notifications delivered whole (19000 in its own envelope field, with the
same users as 11011), and a list too large for a frame dropped while the daemon serves on."""

import unittest

import harness
from harness import pb


def stand_in_users():
    """The users of the stand-in's 11011 and 19000 samples, as the framework must see them: the second has no
    disconnection method and no times, so its event messages are present and empty."""
    alice = pb.ImConfUser(Entity="sip:alice@conf.sample.invalid", State="connected", YourOwn=True,
                          Roles="administrator", UserAlias="Alice")
    alice.Endpoint.Entity = "sip:alice-ep@dev.sample.invalid"
    alice.Endpoint.Status = "on-hold"
    alice.Endpoint.DisconnectMethod = "booted"
    alice.Endpoint.Joininginfo.When = "2016-05-04T10:11:12Z"
    alice.Endpoint.Disconnectioninfo.When = "2016-05-04T11:12:13Z"
    bob = pb.ImConfUser(Entity="sip:bob@conf.sample.invalid", State="pending", YourOwn=False, Roles="participant",
                        UserAlias="Bob")
    bob.Endpoint.Entity = "sip:bob-ep@dev.sample.invalid"
    bob.Endpoint.Status = "dialing-out"
    bob.Endpoint.Joininginfo.SetInParent()
    bob.Endpoint.Disconnectioninfo.SetInParent()
    return [alice, bob]


def stand_in_chat(n):
    """Chat n of the stand-in's 11010 sample."""
    return pb.GroupChatInfo(Method="method-%d" % n, Uri="sip:group-%d@conf.sample.invalid" % n,
                            ConversationId="conversation-%d" % n, Subject="Subject %d" % n)


class GroupChat(harness.DaemonTest):
    def notify(self, command, notify_id, field):
        """Asks the stand-in for a notification and reads it: kind 2, token 0, the id and this field alone."""
        self.assertEqual(self.daemon.control(command), "ok")
        kind, token, notify = self.daemon.read_notify()
        self.assertEqual((kind, token, notify.Notifyid), (2, 0, notify_id))
        self.assertEqual([f.name for f, _ in notify.ListFields()], ["Notifyid", field])
        return getattr(notify, field)

    def test_subscriptions_are_answered_with_the_general_response(self):
        daemon = self.start()
        daemon.connect()
        lists = pb.Request()
        lists.Reqid = 560
        subscribe = lists.requestGroupListSubscribe
        subscribe.Handle = 0x80000560
        subscribe.SubscriptionId = "e2e-list-subscription"
        subscribe.Version = 9
        subscribe.IsIncrease = True
        info = pb.Request()
        info.Reqid = 561
        info.requestGroupInfoSubscribe.Handle = 0x561
        info.requestGroupInfoSubscribe.SubscriptionId = "e2e-info-subscription"
        info.requestGroupInfoSubscribe.Uri = "sip:e2e-group@conf.sample.invalid"
        for request, token in ((lists, 0x5600BEEF), (info, 0x5610BEEF)):
            daemon.send(request, token=token)
            answer = self.assertResponse(request.Reqid, token)
            self.assertEqual((answer.Handle, answer.Result, answer.Reason), (0, 0, 0))
        self.assertLogHas("I [IMS6.0]: DispatchGroupListSubscribe()")
        self.assertLogHas("I [IMS6.0]: DispatchGroupInfoSubscribe()")
        self.assertLogLacks("e2e-")

    def test_conference_information_reaches_the_client_whole_in_field_200(self):
        daemon = self.start()
        daemon.connect()
        conference = self.notify("notify 19000", 19000, "imConfInfoUpdated")
        expected = pb.Notify.ImConfInfoUpdated(SessionId=0x1900, State="partial", Subject="Subject of 19000",
                                               MaxUserCnt=19, Users=stand_in_users())
        self.assertEqual(conference, expected)
        self.assertEqual(conference.SerializeToString(), expected.SerializeToString())
        self.assertLogHas("V [IMS6.0]: NotifyImConferenceInfoUpdate()")

        # The group chat's information carries the same users, in the same bytes.
        group = self.notify("notify 11011", 11011, "groupChatInfoUpdated")
        self.assertEqual(group.Uri, "sip:group-11011@conf.sample.invalid")
        self.assertEqual((group.Info.SessionId, group.Info.State, group.Info.Subject, group.Info.MaxUserCnt),
                         (0x1111, "full", "Subject of 11011", 12))
        self.assertEqual([u.SerializeToString() for u in group.Info.Users],
                         [u.SerializeToString() for u in conference.Users])
        self.assertLogHas("D [IMS6.0]: NotifyGroupInfoUpdate()")
        self.assertLogLacks("sample.invalid")

    def test_subscription_status_and_list_updates_reach_the_client(self):
        daemon = self.start()
        daemon.connect()
        status = self.notify("notify 11009", 11009, "groupChatSubscribeStatus")
        self.assertEqual(
            (status.Handle, status.IsSuccess, status.SipErrorCode, status.SipErrorPhrase, status.SubscriptionId),
            (0x1109, True, 489, "Bad Event 11009", "gc-subscription-11009"))
        self.assertLogHas("D [IMS6.0]: NotifyGroupChatSubscribeStatus()")

        lists = self.notify("notify 11010", 11010, "groupChatListUpdated")
        self.assertEqual(lists, pb.Notify.GroupChatListUpdated(Version=7, IncreaseMode=True,
                                                                GroupChats=[stand_in_chat(0), stand_in_chat(1)]))
        empty = self.notify("notify 11010 0", 11010, "groupChatListUpdated")
        self.assertEqual([f.name for f, _ in empty.ListFields()], ["Version", "IncreaseMode"])
        self.assertLogHas("D [IMS6.0]: NotifyGroupListUpdate()")

    def test_a_list_too_large_for_a_frame_is_dropped_and_serving_goes_on(self):
        daemon = self.start()
        daemon.connect()
        count = 500
        large = pb.Notify(Notifyid=11010)
        large.groupChatListUpdated.Version = 7
        large.groupChatListUpdated.IncreaseMode = True
        large.groupChatListUpdated.GroupChats.extend(stand_in_chat(n) for n in range(count))
        frame_length = 12 + len(large.SerializeToString())
        self.assertGreater(frame_length, 32768)
        self.assertEqual(daemon.control("notify 11010 %d" % count), "ok")
        self.assertLogHas("E [IMS6.0]: IMS: packet larger than 32768 (%d)" % frame_length)
        self.assertTrue(daemon.quiet())

        request = pb.Request()
        request.Reqid = 561
        request.requestGroupInfoSubscribe.Uri = "sip:after@conf.sample.invalid"
        daemon.send(request, token=0x561)
        self.assertResponse(561, 0x561)
        small = self.notify("notify 11010 3", 11010, "groupChatListUpdated")
        self.assertEqual(list(small.GroupChats), [stand_in_chat(n) for n in range(3)])
        self.assertIsNone(daemon.process.poll())


if __name__ == "__main__":
    unittest.main()
