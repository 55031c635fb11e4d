#pragma once

// What an item array needs of a sieve to put sieves in size order: its
// aperture in millimetres, as held and stored, read with its header on
// demand. The sieve item implements it.
class ISieveSize
{
public:
    virtual double GetSize() = 0;

protected:
    ~ISieveSize() = default;
};
