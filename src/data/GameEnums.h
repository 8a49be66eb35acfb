// The small enumerations that the game's state is told in: time of day, wool
// stage, present state, the scene that last recorded itself, tutorial and
// story progress, and the run's attack, droplet and pause states.
#pragma once

// Time of day from the local hour; also picks the sprite-sheet letter.
enum DAY_TYPE {
    DAY_TYPE_MORNING = 0,    // 4 to 10
    DAY_TYPE_AFTERNOON = 1,  // 11 to 17
    DAY_TYPE_NIGHT = 2,      // 18 to 23 and 0 to 3
};

// Wool stage of the home sheep's wool count.
enum ADD_FUR {
    ADD_FUR_NONE = 0,    // 0 or less
    ADD_FUR_SMALL = 1,   // 1 to 3
    ADD_FUR_MEDIUM = 2,  // 4 to 6
    ADD_FUR_LARGE = 3,   // 7 and more
};

// The present the visiting character brings home.
enum TEPO_G_ENUM {
    TEPO_G_NONE = 0,
    TEPO_G_WALK = 1,  // just earned: the character walks in
    TEPO_G_STAY = 2,  // waiting: the character stands
};

// The three sheep stats as the level-up pictures name them, at home and in
// the shop.
enum TEPO_PARAM {
    TEPO_PARAM_STRENGTH = 0,
    TEPO_PARAM_PHYSICAL = 1,
    TEPO_PARAM_FIGHTING = 2,
};

enum SCENE_ENUM {
    SCENE_OPENING = 0,
    SCENE_TITLE = 1,
    SCENE_HOME = 2,
    SCENE_SELECT = 3,
    SCENE_DETAIL = 4,
    SCENE_CHALLENGE = 5,
    SCENE_RESULT = 6,
    SCENE_UNUSED_7 = 7,
    SCENE_UNUSED_8 = 8,
    SCENE_UNUSED_9 = 9,
    SCENE_UNUSED_10 = 10,
    SCENE_CONFIG = 11,
    SCENE_ENDING = 12,
    SCENE_TRUE_ENDING = 13,
    SCENE_NONE = 14,
};

// Tutorial and story steps, each saved as a bool under its own key.
enum PROGRESS_ENUM {
    PROGRESS_OPENING = 0,
    PROGRESS_ENDING,
    PROGRESS_TRUE_END,
    PROGRESS_FIRST_HOME,
    PROGRESS_SELECT,
    PROGRESS_DETAIL,
    PROGRESS_CHALLENGE_1,
    PROGRESS_CHALLENGE_2,
    PROGRESS_CHALLENGE_3,
    PROGRESS_CHALLENGE_4,
    PROGRESS_DROP_ITEM,
    PROGRESS_GAUGE_UP,
    PROGRESS_CUT_IN,
    PROGRESS_CUT_IN_DROP,
    PROGRESS_FAIRAM,
    PROGRESS_SHOCK,
    PROGRESS_GAUGE_DOWN,
    PROGRESS_RARE,
    PROGRESS_RESULT,
    PROGRESS_SECOND_HOME_1,
    PROGRESS_SECOND_HOME_2,
    PROGRESS_SECOND_HOME_3,
    PROGRESS_SECOND_HOME_4,
    PROGRESS_SECOND_HOME_5,
    PROGRESS_SECOND_HOME_6,
    PROGRESS_RETRY,
    PROGRESS_COLLECTION,
    PROGRESS_COLLECT_DETAIL,
};
inline constexpr int kProgressCount = 28;

enum ATTACK_STYLE {
    ATTACK_STYLE_NONE = 0,
    ATTACK_STYLE_NORMAL = 1,
    ATTACK_STYLE_GAUGE_MAX = 2,
    ATTACK_STYLE_CUT_IN = 3,
    ATTACK_STYLE_FAIRAM = 4,         // final attack that leaves the tree standing
    ATTACK_STYLE_FAIRAM_FINISH = 5,  // final attack that fells it
};

enum DROP_STATE {
    DROP_STATE_NONE = 0,
    DROP_STATE_UNUSED_1 = 1,
    DROP_STATE_TOUCHED = 2,
    DROP_STATE_RISING = 3,
    DROP_STATE_ARRIVED = 4,
    DROP_STATE_POPUP = 5,
};

enum PAUSE_STATE {
    PAUSE_STATE_NONE = 0,
    PAUSE_STATE_REQUESTED = 1,
    PAUSE_STATE_PAUSED = 2,
};
