// Korean central belt transverse Mercator on Bessel, three-parameter shift.
csList.KOREA_CENTER_TM_3param = "+title=Korea central belt TM +proj=tmerc +lat_0=38 +lon_0=127 +k=1.0 +x_0=200000.0 +y_0=500000.0 +a=6377397.155 +b=6356078.9633422494 +towgs84=-146.43,507.89,681.46";
