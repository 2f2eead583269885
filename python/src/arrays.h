// The world's table, samples and screen as numpy arrays, each column built
// in one pass over the table (no Python object per creature).
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <span>
#include <vector>

#include "platform/screen.h"
#include "run/samples.h"
#include "sim/measures.h"
#include "sim/world.h"

namespace quorblet::python {

namespace py = pybind11;

// One array a column of the batch runner's --dump, in its order and with its
// values: slot, sex, strength, age, pregnant, x, y, direction, mom_strength,
// mom_sex, dad_strength, dad_sex (whole numbers int32, the others float64).
py::dict CreatureColumns(const World& w);

// tick, population (int32) and mean_strength (float64), one row a sample;
// then a column a measure of the samples (counts int32, the others float64,
// NaN where nobody lives), measured beside samples.
py::dict SampleColumns(std::span<const PopulationSample> samples, const Measures& measures = {},
                       std::span<const SampleMeasures> measured = {});

// The measures' columns of some rows (died_out float64, NaN where none died
// out; peak_population and peak_tick int32), added to d.
void RowMeasureColumns(const Measures& measures, std::span<const RowMeasures> rows, py::dict& d);

// The pedigree (run/pedigree.h) as columns: id, mother, father, born (int64
// and int32), died (float64, NaN while living), sex, strength, mom_allele,
// dad_allele.
py::dict PedigreeColumns(const std::vector<PedigreeRow>& rows);

// The screen's palette indices, (480, 640) uint8, a copy.
py::array_t<std::uint8_t> ScreenArray(const Screen& screen);

// The screen as the PNG file --screenshot writes.
py::bytes PngBytes(const Screen& screen);

// The 16 colours of the palette as (16, 3) uint8 red, green, blue; read-only.
py::array_t<std::uint8_t> PaletteArray();

}  // namespace quorblet::python
