// A scripted source of outcome draws: the given values in turn. Drawing past
// the end is a test failure (and gives 0), so a rule that takes one draw too
// many is caught as well as one that takes too few.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "challenge/scene/BattleFormulas.h"
#include "engine/core/Random.h"

class ScriptedDraws {
public:
    // u = 0, u = 0.5 and u = 1 (the largest draws round up to 2^32).
    static constexpr uint32_t kLow = 0;
    static constexpr uint32_t kHalf = 0x80000000u;
    static constexpr uint32_t kTop = 0xffffffffu;

    explicit ScriptedDraws(std::vector<uint32_t> values = {}) : state(std::make_shared<State>()) {
        state->values = std::move(values);
    }

    DrawSource source() const {
        return [s = state] {
            if (s->next >= s->values.size()) {
                ADD_FAILURE() << "a draw past the " << s->values.size() << " scripted";
                return uint32_t{0};
            }
            return s->values[s->next++];
        };
    }
    // The game's outcome source gives these values until the test ends.
    void install() const { eng::Random::setUniformSource(source()); }
    size_t used() const { return state->next; }
    size_t left() const { return state->values.size() - state->next; }

private:
    struct State {
        std::vector<uint32_t> values;
        size_t next = 0;
    };
    std::shared_ptr<State> state;
};
