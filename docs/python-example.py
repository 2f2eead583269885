# %% [markdown]
# # QUORBLET from Python
#
# A notebook in plain Python (`# %%` marks its cells, as Jupyter, VS Code
# and Spyder read them). Run it whole with
#
#     PYTHONPATH=build/python /usr/bin/python3 docs/python-example.py [FOLDER]
#
# (Debian's python3, which the module is built for, whatever python3 comes
# first on the PATH), or after `cmake --install` with `/usr/bin/python3`
# alone. Given a FOLDER, it saves the pictures it makes there.

# %%
import os
import sys

import numpy as np
import quorblet

out = sys.argv[1] if len(sys.argv) > 1 else None
print("quorblet", quorblet.__version__)

# %% [markdown]
# ## One world, watched
# Seed 4242, drawn on a screen of its own. A notebook shows `w` as its screen.

# %%
w = quorblet.World(4242, draw=True)
print(w.run(1800))          # None: still running at tick 1800
print(w)
table = w.creatures()       # the population table, one numpy array a column
alive = table["age"] < 6500
print("living:", alive.sum(), "mean strength %.3f" % table["strength"][alive].mean(),
      "pregnant:", table["pregnant"][alive].sum())
screen = w.screen()         # (480, 640) palette indices
rgb = quorblet.PALETTE[screen]
print("screen", screen.shape, "colours used:", len(np.unique(screen)))
if out:
    with open(os.path.join(out, "world-4242-1800.png"), "wb") as f:
        f.write(w._repr_png_())

# %% [markdown]
# ## Runs to their end
# `run` gives the samples as a DataFrame, the end as the batch runner words it.

# %%
samples = quorblet.run(1)
print(samples.attrs["end"], "-", len(samples), "samples")
print(samples.tail(3).to_string(index=False))

# %% [markdown]
# ## What if: no death draw from tick 3000
# A change at a tick as `--set death_max=0@3000` writes it: from then on the
# creatures die of old age only (no selection, and no other deaths either).

# %%
plain = quorblet.run(4242, ticks=6000)
switched = quorblet.run(4242, ticks=6000, death_max="0@3000")
both = plain.merge(switched, on="tick", suffixes=("", "_no_selection"))
print(both[both.tick % 1500 == 0][["tick", "mean_strength", "mean_strength_no_selection"]]
      .to_string(index=False))

# %% [markdown]
# ## A grid of worlds times seeds
# Every combination of the varied values, every seed in each, on all cores:
# random or assortative mating, with or without the death draw.

# %%
rows = quorblet.sweep(range(40), ticks=3000, capacity=5000,
                      vary={"mating_exponent": [0, 8], "death_max": [0, 0.001]})
means = rows.groupby(["mating_exponent", "death_max"])["mean_strength"].mean()
for (exponent, death), mean in means.items():
    print(f"mating_exponent={exponent:g} death_max={death:g}: mean strength {mean:.2f}")
print(rows.attrs["summary"])
