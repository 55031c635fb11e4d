#pragma once

#include "model/CSpecBand.h"
#include "model/IFitObserver.h"
#include "model/IFitTarget.h"
#include "model/IProportionSet.h"

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace kivtest {

// Proportions and locks on plain vectors; counts the stores.
class VectorProportions final : public IProportionSet
{
public:
    explicit VectorProportions(std::vector<double> values, std::vector<bool> locks = {})
        : values(std::move(values)), locks(std::move(locks))
    {
        this->locks.resize(this->values.size(), false);
    }
    int GetConstituentCount() const override { return static_cast<int>(values.size()); }
    double GetProportion(int i) const override { return values[i]; }
    void SetProportion(int i, double p) override
    {
        values[i] = p;
        ++stores;
    }
    bool GetLock(int i) const override { return locks[i]; }

    std::vector<double> values;
    std::vector<bool> locks;
    int stores = 0;
};

// A blend of dry constituents with known fractions passing at each row of a
// target: the blend's value at a row is the proportion-weighted mean, and
// the deviation is the root mean square of the rows' excesses. Written
// independently of the mix, to check the fit against.
class BlendTarget final : public IFitTarget
{
public:
    struct Row
    {
        double max;
        double min;
    };

    BlendTarget(const IProportionSet& proportions, std::vector<std::vector<double>> values,
                std::vector<Row> rows)
        : m_proportions(proportions), m_values(std::move(values)), m_rows(std::move(rows))
    {
    }

    double DeviationAt(const std::vector<double>& p) const
    {
        if (m_rows.empty())
            return 0.0;
        double total = 0.0;
        for (double x : p)
            total += x;
        double sum = 0.0;
        for (size_t k = 0; k < m_rows.size(); ++k) {
            double v = 1.0;
            if (std::fabs(total) >= 1e-5) {
                v = 0.0;
                for (size_t i = 0; i < p.size(); ++i)
                    v += p[i] / total * m_values[i][k];
            }
            sum += CSpecBand(m_rows[k].max, m_rows[k].min).Excess(v);
        }
        return std::sqrt(sum / m_rows.size());
    }

    double Deviation() override
    {
        ++evaluations;
        std::vector<double> p;
        for (int i = 0; i < m_proportions.GetConstituentCount(); ++i)
            p.push_back(m_proportions.GetProportion(i));
        return DeviationAt(p);
    }
    bool IsStopRequested() override { return stopRequested; }

    bool stopRequested = false;
    int evaluations = 0;

private:
    const IProportionSet& m_proportions;
    std::vector<std::vector<double>> m_values; // [constituent][row]
    std::vector<Row> m_rows;
};

// Records what the fit tells the editor; onInput runs as the pending input.
class ScriptedFitObserver final : public IFitObserver
{
public:
    void ShowProgress(int pass, double deviation) override
    {
        passes.push_back(pass);
        deviations.push_back(deviation);
    }
    void RefreshViews() override { ++refreshes; }
    void ProcessPendingInput() override
    {
        ++inputRuns;
        if (onInput)
            onInput(inputRuns);
    }

    std::vector<int> passes;
    std::vector<double> deviations;
    int refreshes = 0;
    int inputRuns = 0;
    std::function<void(int run)> onInput;
};

} // namespace kivtest
