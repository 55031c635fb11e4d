#pragma once

// The proportions of a blend's constituents in their index order, with their
// locks: what the rescaling rules and the fit change. SetProportion stores
// the value as given; whether that marks the owner changed is the owner's
// business.
class IProportionSet
{
public:
    virtual int GetConstituentCount() const = 0;
    virtual double GetProportion(int i) const = 0;
    virtual void SetProportion(int i, double proportion) = 0;
    // A locked constituent is left alone by the fit when it adjusts unlocked
    // constituents only.
    virtual bool GetLock(int i) const = 0;

protected:
    ~IProportionSet() = default;
};
