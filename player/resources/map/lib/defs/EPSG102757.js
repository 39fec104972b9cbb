// NAD 1983 StatePlane Wyoming West Central FIPS 4903, US survey feet.
csList.EPSG102757 = "+title=NAD 1983 StatePlane Wyoming West Central FIPS 4903 Feet +proj=tmerc +lat_0=40.5 +lon_0=-108.75 +k=0.9999375 +x_0=600000.0 +y_0=0 +a=6378137.0 +b=6356752.314140356 +to_meter=0.3048006096012192";
