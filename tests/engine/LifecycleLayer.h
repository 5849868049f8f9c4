#pragma once
// A layer that writes "<id> enter", "<id> entered" and "<id> exit" to a log as the engine tells it
// that it enters, has finished entering and exits.
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Initialised.h"
#include "engine/nodes/Layer.h"

class LifecycleLayer : public eng::Layer {
public:
    static LifecycleLayer* create(std::vector<std::string>* log, std::string id) {
        return eng::initialised(new LifecycleLayer(log, std::move(id)));
    }
    void onEnter() override {
        Layer::onEnter();
        log_->push_back(id_ + " enter");
    }
    void onEnterTransitionFinished() override {
        Layer::onEnterTransitionFinished();
        log_->push_back(id_ + " entered");
    }
    void onExit() override {
        Layer::onExit();
        log_->push_back(id_ + " exit");
    }

private:
    LifecycleLayer(std::vector<std::string>* log, std::string id) : log_(log), id_(std::move(id)) {}
    std::vector<std::string>* log_;
    std::string id_;
};
