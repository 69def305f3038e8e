/*
 * Declares Owner with a nested Part, and OwnerPart, a final subclass.
 */
#pragma once

class Stray;

class Owner {
public:
    int size() const;
    struct Part {
        int weight() const;
    };
};

class OwnerPart final : public Owner {
public:
    int extra() const;
};
