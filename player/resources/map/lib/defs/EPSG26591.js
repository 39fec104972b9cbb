// Monte Mario (Rome) / Italy zone 1; longitudes from the Rome meridian.
csList.EPSG26591 = "+title=Monte Mario (Rome) / Italy zone 1 +proj=tmerc +lat_0=0 +lon_0=-3.45233333333333 +k=0.9996 +x_0=1500000 +y_0=0 +a=6378388.0 +b=6356911.946127947 +towgs84=-104.1,-49.1,-9.9,0.971,-2.917,0.714,-11.68 +from_greenwich=12.45233333333333";
