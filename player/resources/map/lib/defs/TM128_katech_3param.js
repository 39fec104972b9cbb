// KATECH TM128 on Bessel, three-parameter shift.
csList.TM128_katech_3param = "+title=TM128 KATECH +proj=tmerc +lat_0=38 +lon_0=128 +k=0.9999 +x_0=400000.0 +y_0=600000.0 +a=6377397.155 +b=6356078.9633422494 +towgs84=-146.43,507.89,681.46";
