// The population table's places: each holds a creature record it owns, or
// nothing. A record is released when a birth puts a newborn in its place,
// or with the table.
#pragma once

#include <cstddef>
#include <vector>

#include "sim/animal.h"

namespace quorblet {

class Table {
 public:
  explicit Table(std::size_t places) : places_(places, nullptr) {}
  ~Table() {
    for (const Animal a : places_) delete a;
  }
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  // The record in place i; an empty place is given a record by assigning it
  // (the table then owns it).
  Animal& operator[](std::size_t i) { return places_[i]; }
  Animal operator[](std::size_t i) const { return places_[i]; }
  const Animal* data() const { return places_.data(); }
  std::size_t size() const { return places_.size(); }

  // Releases the record in place i and puts a there.
  void Replace(std::size_t i, Animal a) {
    delete places_[i];
    places_[i] = a;
  }

 private:
  std::vector<Animal> places_;
};

}  // namespace quorblet
