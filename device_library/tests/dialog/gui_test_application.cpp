// One widget application for the whole test program, with the style the program gives it.
#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

#include "platform/widgets/focus_mark_style.h"

namespace {

class WidgetApplication : public testing::Environment {
public:
    void SetUp() override
    {
        app_ = std::make_unique<QApplication>(argc_, argv_);
        platform::widgets::useFocusMarkStyle();
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[16] = "vesk_dialog";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] testing::Environment* const kApplication = testing::AddGlobalTestEnvironment(new WidgetApplication);

}  // namespace
