// Screens of the program that the tests compare whole, written out as
// they stand in the published worked example.
#pragma once

#include <string>
#include <vector>

namespace meridex::testing {

// Sight-reduction command 1 with every default: DR 30°33' N 150°44' W,
// declination 15°22' N, Ho 50°00', GHA 110°11'. The LHA is GHA
// 110°11' less the longitude 150°44' W; the logs are those of the
// published table for t 40°33', Dec 15°22' and the angles they lead to.
inline const std::vector<std::string> defaultCommand1Screen = {
    "Lat =  30°33.0'N        Lon =-150°44.0'W",
    "Dec =  15°22.0'N        Ho  =  50°00.0'",
    "GHA = 110°11.0'W        LHA = 319°27.0'W        t  = N  40°33.0'E",
    "",
    " A(Dec)= 57676.0",
    "-B(R)  = 10838.0  Interpolation OFF",
    "       -----------",
    " A(K)  = 46838.0      →    K  =  19°53.0'N",
    "                         +-Lat=  30°33.0'N",
    "                              -------------",
    " B(K~L)=   757.0      ←    K~L=  10°40.0'",
    "+B(R)  = 10838.0",
    "       -----------",
    " A(Hc) = 11595.0      →    Hc =+ 49°58.0'",
    "",
    " A(t)  = 18701.0",
    "+B(Dec)=  1581.0",
    "       -----------",
    " A(R)  = 20282.0",
    "-B(Hc) = 19163.0  Interpolation OFF",
    "       -----------",
    " A(Z)  =  1119.0      →    Z = N 103.0° E,  Zn = 103.0° T",
    "Intercept =  -2.0 NM Toward, Ho>Hc, Plot LOP from DR Lat and DR Lon",
    "LOP EP: Lat =  30°32.6' N,  Lon =-150°41.7' W,  LOP to body error =  0.0 NM",
    "  PRESS 'Y' TO CONTINUE",
};

}  // namespace meridex::testing
