// One widget application for the whole test program.
#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

class WidgetApplication : public testing::Environment {
public:
    void SetUp() override { app_ = std::make_unique<QApplication>(argc_, argv_); }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[16] = "vesk_dialog";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] testing::Environment* const kApplication = testing::AddGlobalTestEnvironment(new WidgetApplication);

}  // namespace
