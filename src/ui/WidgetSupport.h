// What the widgets share for their sounds and pictures: an effect plays only
// when the player's sound setting is on, and the common sheet is loaded once.
#pragma once

#include <string>

// Plays the effect once when the sound setting is on.
void playEffect(const std::string& file);
// Loads "common.plist" with "common.png" unless it is loaded already.
void loadCommonSheet();
