/*
 * Declares Stray with a static count; Owner is only forward-declared.
 */
#pragma once

class Owner;

class Stray {
public:
    static int count();
};
