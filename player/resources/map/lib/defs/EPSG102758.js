// NAD 1983 StatePlane Wyoming West FIPS 4904, US survey feet.
csList.EPSG102758 = "+title=NAD 1983 StatePlane Wyoming West FIPS 4904 Feet +proj=tmerc +lat_0=40.5 +lon_0=-110.0833333333333 +k=0.9999375 +x_0=800000.0 +y_0=100000.0 +a=6378137.0 +b=6356752.314140356 +to_meter=0.3048006096012192";
