/*
 * Top is an aggregate that holds an integer id, zero by default.
 */
#pragma once

struct Top {
    int id = 0;
};
