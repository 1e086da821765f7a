#pragma once
// The navigational stars' catalogue data (generated, StarCatalogue.cpp).

namespace meridex {

// One star as the catalogue gives it: ICRS right ascension and declination
// at J2000.0 (degrees), proper motion in right ascension times cos(dec) and
// in declination (milliarcseconds per Julian year), parallax (mas), radial
// velocity (km/s, receding positive), visual magnitude, and where the row
// comes from.
struct CatalogueStar {
  int number;
  const char* name;
  int hip;
  double raDegrees;
  double decDegrees;
  double pmRaCosDecMasPerYear;
  double pmDecMasPerYear;
  double parallaxMas;
  double radialVelocityKmPerSecond;
  double magnitude;
  const char* source;
};

// The stars 1 to 57 in order, then Polaris (number 0).
extern const CatalogueStar catalogueStars[];
extern const int catalogueStarCount;

}  // namespace meridex
