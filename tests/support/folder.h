// folder.h -- a fixture whose tests each get a new empty folder, removed after them
#pragma once

#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// The folder is open to every user: a child that drops to nobody must reach it.
class FolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Dir = MakeTempDir();
        ASSERT_FALSE(Dir.empty());
        chmod(Dir.c_str(), 0755);
    }
    void TearDown() override {
        chmod(Dir.c_str(), 0755); // a test may have closed it
        RemoveTree(Dir);
    }

public:
    std::string Path(const std::string& name) const { return Dir + "/" + name; }

    // The names in a folder (the test's own by default), sorted: to see what a write left.
    std::vector<std::string> Entries(const std::string& folder = "") const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder.empty() ? Dir : folder))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

protected:
    std::string Dir;
};
