/*
 * Checks the Java bridge in a process that has no virtual machine. A lookup must fail, empty the
 * result it was given and log one line; the emptied result must then go through a call and a
 * release without adding another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Jni.h"

TEST(Jni, WithoutAVirtualMachineEveryLookupFailsCleanly) {
    std::vector<std::string> lines;
    int id = eng::Log::addSink([&](const std::string& l) { lines.push_back(l); });
    ASSERT_EQ(eng::Jni::javaVM(), nullptr);
    EXPECT_EQ(eng::Jni::env(), nullptr);

    eng::JavaStaticMethod method;
    method.env = &lines;  // stale contents must not survive a failed lookup
    EXPECT_FALSE(eng::Jni::findStaticMethod(method, "org/example/Main", "ping", "()V"));
    EXPECT_EQ(method.env, nullptr);
    EXPECT_EQ(method.classRef, nullptr);
    EXPECT_EQ(method.methodId, nullptr);
    // An empty result is safe to pass on.
    eng::Jni::callStaticVoidMethod(method);
    eng::Jni::deleteClassRef(method);
    eng::Log::removeSink(id);

    // An ASSERT, because lines[0] is read next.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("org/example/Main.ping()V"), std::string::npos) << lines[0];
}
