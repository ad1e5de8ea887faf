// The message bus: order of calls, handler identity, changes during a send,
// nested sends and typed payloads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "game/frame/Send.h"

namespace game {
namespace {

// Records every call as "<name>:<what>" in a shared journal.
struct Recorder {
  Recorder(std::string n, std::vector<std::string>* j) : name(std::move(n)), journal(j) {}
  std::string name;
  // Not owned. Several recorders write to the same journal, which is how the order of calls
  // between them can be checked.
  std::vector<std::string>* journal;
  std::function<void(Recorder&, const Payload&)> onFirst;  // runs inside the handler, once
  // Keeps only the address, so tests can check that the very same payload object was passed. It
  // may be read through only while that payload still exists.
  const Payload* lastPayload = nullptr;

  void OnMsg(const Payload& objs) {
    journal->push_back(name + ":OnMsg");
    lastPayload = &objs;
    if (onFirst) {
      // The action is taken out and the member cleared before it runs. An action that sends the
      // same message again comes back into this handler, and would otherwise start itself over
      // without end.
      auto run = std::move(onFirst);
      onFirst = nullptr;
      run(*this, objs);
    }
  }
  void OnOther(const Payload& objs) { journal->push_back(name + ":OnOther"); }
};

// Builds a new callback object on each call. Registering with one and unregistering with another
// works because a handler is recognised by its receiver and method, not by the callback object.
BroadcastCallBack Handler(Recorder& r) { return BroadcastCallBack(&r, &Recorder::OnMsg); }

// b is registered before a, so the expected order can't come from the names or from the order the
// recorders were made. One receiver may register two methods, and c listens to another identifier
// and stays silent.
TEST(Send, CallsHandlersInRegistrationOrderWithTheSamePayload) {
  std::vector<std::string> journal;
  Recorder a{"a", &journal}, b{"b", &journal}, c{"c", &journal};
  Send::RegisterMsg(SendType::GoldChange, Handler(b));
  Send::RegisterMsg(SendType::GoldChange, Handler(a));
  Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack(&a, &Recorder::OnOther));
  Send::RegisterMsg(SendType::DemonGoldChange, Handler(c));

  Payload payload = MakePayload(5, 100);
  Send::SendMsg(SendType::GoldChange, payload);

  EXPECT_EQ(journal, (std::vector<std::string>{"b:OnMsg", "a:OnMsg", "a:OnOther"}));
  // Compares addresses, not contents: the payload reaches each handler by reference, without a
  // copy.
  EXPECT_EQ(a.lastPayload, &payload);
  EXPECT_EQ(b.lastPayload, &payload);
}

TEST(Send, SendingAnIdentifierNobodyRegisteredDoesNothing) {
  Send::SendMsg(SendType::SignChane);
  EXPECT_EQ(Send::Instance().HandlerCount(SendType::SignChane), 0);
}

TEST(Send, MessagesWithoutDataShareOneEmptyPayload) {
  std::vector<std::string> journal;
  Recorder a{"a", &journal}, b{"b", &journal};
  Send::RegisterMsg(SendType::LevelComplete, Handler(a));
  Send::RegisterMsg(SendType::NewChestKey, Handler(b));
  Send::SendMsg(SendType::LevelComplete);
  Send::SendMsg(SendType::NewChestKey);
  ASSERT_NE(a.lastPayload, nullptr);
  EXPECT_TRUE(a.lastPayload->empty());
  // Both sends pass the one shared empty payload, so a handler always gets a valid reference and
  // can test it with empty().
  EXPECT_EQ(a.lastPayload, &EmptyPayload());
  EXPECT_EQ(b.lastPayload, &EmptyPayload());
}

TEST(Send, AHandlerIsItsReceiverAndMethod) {
  std::vector<std::string> journal;
  Recorder a{"a", &journal}, b{"b", &journal};
  // Twice the same pair: one entry. The same method on another receiver: a second entry.
  Send::RegisterMsg(SendType::GoldChange, Handler(a));
  Send::RegisterMsg(SendType::GoldChange, Handler(a));
  Send::RegisterMsg(SendType::GoldChange, Handler(b));
  EXPECT_EQ(Send::Instance().HandlerCount(SendType::GoldChange), 2);

  // A fresh handler for the same pair removes the registered one; an unknown one changes nothing.
  Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack(&a, &Recorder::OnOther));
  // Neither of these two calls matches an entry: a never registered OnOther here, and the other
  // one names a different identifier. Only the call after them removes a's handler.
  Send::UnregisterMsg(SendType::DemonGoldChange, Handler(a));
  Send::UnregisterMsg(SendType::GoldChange, Handler(a));
  Send::SendMsg(SendType::GoldChange);
  EXPECT_EQ(journal, (std::vector<std::string>{"b:OnMsg"}));

  // Emptied, the list stays and a send calls nothing.
  Send::UnregisterMsg(SendType::GoldChange, Handler(b));
  journal.clear();
  Send::SendMsg(SendType::GoldChange);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(Send::Instance().HandlerCount(SendType::GoldChange), 0);
}

// A send works on the handlers that were registered when it began. So b is still called after a
// has removed it, and late has to wait for the next send. A receiver can therefore get one more
// call after it unregisters during a send.
TEST(Send, ChangesDuringASendTakeEffectFromTheNextSend) {
  std::vector<std::string> journal;
  Recorder a{"a", &journal}, b{"b", &journal}, c{"c", &journal}, late{"late", &journal};
  // a removes itself and b, and registers late, while the send is running.
  a.onFirst = [&](Recorder& self, const Payload&) {
    Send::UnregisterMsg(SendType::SkinChange, Handler(self));
    Send::UnregisterMsg(SendType::SkinChange, Handler(b));
    Send::RegisterMsg(SendType::SkinChange, Handler(late));
  };
  Send::RegisterMsg(SendType::SkinChange, Handler(a));
  Send::RegisterMsg(SendType::SkinChange, Handler(b));
  Send::RegisterMsg(SendType::SkinChange, Handler(c));

  Send::SendMsg(SendType::SkinChange);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:OnMsg", "b:OnMsg", "c:OnMsg"}));
  journal.clear();
  Send::SendMsg(SendType::SkinChange);
  // c keeps its place and late comes after it, since new handlers go to the end.
  EXPECT_EQ(journal, (std::vector<std::string>{"c:OnMsg", "late:OnMsg"}));
}

// The outer send calls a, whose action sends the same identifier again: that nested send calls a
// and b. The action then sends NewChestKey, which calls other. Only after that does the outer send
// reach its own b, which is the last entry.
TEST(Send, ANestedSendRunsToTheEndBeforeTheOuterOneGoesOn) {
  std::vector<std::string> journal;
  Recorder a{"a", &journal}, b{"b", &journal}, other{"other", &journal};
  a.onFirst = [&](Recorder&, const Payload&) {
    Send::SendMsg(SendType::AddChestKey);  // the same identifier again
    Send::SendMsg(SendType::NewChestKey);
  };
  Send::RegisterMsg(SendType::AddChestKey, Handler(a));
  Send::RegisterMsg(SendType::AddChestKey, Handler(b));
  Send::RegisterMsg(SendType::NewChestKey, Handler(other));
  Send::SendMsg(SendType::AddChestKey);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:OnMsg", "a:OnMsg", "b:OnMsg", "other:OnMsg", "b:OnMsg"}));
}

// Its underlying type is int32_t, but it travels in a payload as a type of its own and is read
// back as Side.
enum class Side : int32_t { Angel = 0, Demon = 1 };

TEST(Payload, UnboxesWithTheSendersExactType) {
  Payload payload = MakePayload(int32_t{-3}, 0.5f, Side::Demon, "skin 2");
  EXPECT_EQ(PayloadAt<int32_t>(payload, 0), -3);
  EXPECT_EQ(PayloadAt<float>(payload, 1), 0.5f);
  EXPECT_EQ(PayloadAt<Side>(payload, 2), Side::Demon);
  EXPECT_EQ(PayloadAt<std::string>(payload, 3), "skin 2");  // a literal travels as a string
}

// A read that doesn't fit gives an empty optional and logs an error, so a handler has to check the
// result before using it. Even the wider int64_t is refused for an int32_t.
TEST(Payload, AWrongTypeOrAMissingElementLogsAndGivesNothing) {
  engine::LogCapture log;
  Payload payload = MakePayload(int32_t{7});
  EXPECT_EQ(PayloadAt<float>(payload, 0), std::nullopt);   // no conversion from int
  EXPECT_EQ(PayloadAt<int64_t>(payload, 0), std::nullopt);
  EXPECT_EQ(PayloadAt<int32_t>(payload, 1), std::nullopt);
  EXPECT_EQ(PayloadAt<int32_t>(EmptyPayload(), 0), std::nullopt);
  // Each of the four reads logs one line, in order. The size is asserted first because the lines
  // below are reached by index, and index 2 belongs to the read of element 1.
  ASSERT_EQ(log.Lines().size(), 4u);
  EXPECT_EQ(log.Lines()[2].text, "Msg payload has no element 1 (it holds 1)");
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
}

}  // namespace
}  // namespace game
