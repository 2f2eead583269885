"""A world's pedigree from Python: the batch runner's --pedigree, row for
row, and the genetic measures of its samples the batch runner's."""

import io
import os

import pandas as pd

import quorblet
from conftest import batch


def test_a_worlds_pedigree_is_the_batch_runners(folder):
    for seed, ticks, params in [(3, 4000, {}), (5, 2500, {"mutation": 0.01, "seed_strengths": 3})]:
        path = os.path.join(folder, "p.csv")
        sets = [a for name, value in params.items() for a in ("--set", f"{name}={value}")]
        batch("--seed", seed, "--ticks", ticks, "--no-draw", "--pedigree", path, *sets)
        expected = pd.read_csv(path)
        w = quorblet.World(seed, **params)
        w.run(ticks)
        got = w.pedigree()
        assert list(got.columns) == list(expected.columns)
        assert len(got) == len(expected) == w.population + int((got.died.notna()).sum())
        for name in expected.columns:
            assert got[name].equals(expected[name].astype(got[name].dtype)), name
        # The living are those with no death, and their parents are in it.
        born = got[got.mother > 0]
        assert born.mother.isin(got.id[got.sex == 0]).all() and born.father.isin(got.id[got.sex == 1]).all()


def test_the_genetic_measures_are_the_batch_runners():
    names = "heterozygosity,expected_heterozygosity,fis,alleles"
    out, _ = batch("--seed", 4, "--ticks", 3000, "--no-draw", "--measure", names)
    expected = pd.read_csv(io.StringIO(out))
    got = quorblet.run(4, ticks=3000, measures=names.split(","))
    assert list(got.columns) == list(expected.columns)
    assert [f"allele_{k}" for k in range(10)] == list(got.columns[-10:])
    assert ((got.fis - expected.fis).abs() < 5.1e-7).all()
    assert ((got[got.columns[-10:]].sum(axis=1) - 1).abs() < 1e-12).all()
