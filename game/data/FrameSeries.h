#pragma once
// Numbered atlas frames and the named animations made of them. Plain constant data, so the
// tables that list them can be read by the code that loads them and by the content checks alike.
#include <cstdio>
#include <string>

// Frames named by filling the one "%d" of pattern with first..last.
struct FrameSeries {
    const char* pattern;
    int first;
    int last;

    std::string name(int number) const {
        char text[64];
        std::snprintf(text, sizeof text, pattern, number);
        return text;
    }
};

// A frame series registered in the animation cache under name.
struct NamedAnimation {
    const char* name;
    FrameSeries frames;
    double delayPerFrame;
};
