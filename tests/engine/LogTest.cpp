// The log: listeners hear text, stack trace and type, in the order they were added.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/LogCapture.h"

using namespace engine;

TEST(Log, ListenersHearTextStackTraceAndTypeName) {
  LogCapture captured;
  Log::Info("level 3 built");
  Log::Warning("no hint for level 4");
  Log::Error("level text unreadable");
  Log::Assert("board size 0");
  Log::Exception("null board");
  // Write is the call here that passes a stack trace; the line from Info has an empty one.
  Log::Write(LogType::Error, "request failed", "Api.PostRequest\nApi.SendHit");
  // Pairs of text and type name, in the order logged. Info's type is named "Log".
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"level 3 built", "Log"},        {"no hint for level 4", "Warning"},
      {"level text unreadable", "Error"}, {"board size 0", "Assert"},
      {"null board", "Exception"},     {"request failed", "Error"},
  };
  // Must stop the test on a mismatch, since the loop indexes both lists.
  ASSERT_EQ(captured.lines.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(captured.lines[i].text, expected[i].first);
    EXPECT_EQ(LogTypeName(captured.lines[i].type), expected[i].second);
  }
  EXPECT_EQ(captured.lines[0].stackTrace, "");
  EXPECT_EQ(captured.lines[5].stackTrace, "Api.PostRequest\nApi.SendHit");
}

TEST(Log, ListenersCanLeaveOrLogFromInsideTheirCall) {
  LogCapture captured;  // quiet, and a listener added before the others
  std::vector<std::string> order;
  int selfRemoving = 0;
  // The id is captured by reference because it is known only after AddListener returns; by the
  // first message it is set.
  selfRemoving = Log::AddListener([&](const std::string& t, const std::string&, LogType) {
    order.push_back("once:" + t);
    Log::RemoveListener(selfRemoving);
  });
  const int chatty = Log::AddListener([&](const std::string& t, const std::string&, LogType) {
    order.push_back("chatty:" + t);
    Log::Info("echo of " + t);  // must not come back here forever
  });
  Log::Info("a");
  Log::Info("b");
  Log::RemoveListener(chatty);
  Log::Info("c");
  // The first listener hears "a" alone, the second "a" and "b", and neither hears "c".
  EXPECT_EQ(order, (std::vector<std::string>{"once:a", "chatty:a", "chatty:b"}));
  // Just a, b and c: lines logged from inside a listener reach no listener at all, this capture
  // included.
  ASSERT_EQ(captured.lines.size(), 3u);
  EXPECT_EQ(captured.lines[2].text, "c");
}
