// An opaque square in the colour red, green, blue (1 to 3).

void main() {
    fragColor = vec4(shaderVariable1, shaderVariable2, shaderVariable3, 1.0);
}
